/*
 * Builds the game's sound banks, which are named lists of clips, and renders samples ahead of use.
 * BuildWith clears what stood before, makes effects, voices and music as clips with a recipe, and
 * passes the effects and voices still pending to one background worker. A single registry holds
 * the banks, the queue and the worker, and the worker is joined before the banks are emptied.
 * Lookups go by name, and RenderPending works through the same queue on the calling thread within
 * a time budget.
 */
#include "app/sounds/GameSounds.h"

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "app/sounds/MusicTracks.h"
#include "app/sounds/SoundFx.h"
#include "app/sounds/Voices.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/Threads.h"

namespace GameSounds {
namespace {

// The state behind every function here. Its destructor joins the worker, because destroying a
// std::thread that is still joinable ends the program.
struct Registry {
    bool built = false;
    bool synthesized = false;
    std::map<std::string, std::vector<AudioClipRef>> banks;
    std::vector<AudioClipRef> pending;  // lazy clips not yet rendered, in the order they are likely needed
    // The sound worker: renders the pending clips off the main thread, in order.
    std::thread worker;
    // Shared with the thread, which holds its own reference, so a worker keeps reading the flag it
    // was started with.
    std::shared_ptr<std::atomic<bool>> stopWorker;
    // Raises the flag, then waits. The worker reads the flag only between clips, so this can block
    // for as long as the clip in hand takes to render. With no worker it does nothing.
    void StopWorker() {
        if (stopWorker) stopWorker->store(true);
        if (worker.joinable()) worker.join();
        stopWorker.reset();
    }
    ~Registry() { StopWorker(); }
};

Registry& R() {
    static Registry r;
    return r;
}

// Takes the clips by value: the worker walks its own copy and never touches the registry's queue,
// so clips it has rendered stay queued until RenderPending drops them or Clear empties the list.
void StartWorker(std::vector<AudioClipRef> clips) {
    auto& r = R();
    // Assigning to a thread that is still joinable would end the program, so any earlier worker is
    // joined first.
    r.StopWorker();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    r.stopWorker = stop;
    r.worker = std::thread([clips = std::move(clips), stop] {
        Threads::RunInBackground();
        for (const auto& clip : clips) {
            if (stop->load()) return;
            clip->Render();
        }
        // The synthesisers' freed scratch buffers stay in this thread's heap otherwise.
        Memory::ReturnFreedPages();
    });
}

struct Line {
    const char* clip;
    const char* text;
    Voices::Style style;
};

// Makes one spoken clip. Its length is estimated now because the speech itself is made only when
// the recipe runs, and the clip joins the queue if it is still pending.
AudioClipRef Voice(const Synth::SynthBank& bank, const Line& line, unsigned seed) {
    // Text and style are copied for the recipe, which can run long after the line, often a
    // temporary, is gone.
    const std::string text = line.text;
    const Voices::Style style = line.style;
    auto clip = bank.MakeLazy(line.clip, Voices::EstimateSeconds(text, style), [text, style, seed] {
        SampleBuffer sb;
        sb.channels = 1;
        sb.data = Voices::Speak(text, style, seed);
        return sb;
    });
    if (clip->IsPending()) R().pending.push_back(clip);
    return clip;
}

// Line i speaks with seed + i, so inserting a line in the middle changes the seed of each line
// after it. The function shares its name with the Voices namespace; a name before :: is looked up
// only among namespaces and types, so Voices::Style still resolves.
std::vector<AudioClipRef> Voices(const Synth::SynthBank& bank, const std::vector<Line>& lines, unsigned seed) {
    std::vector<AudioClipRef> out;
    for (size_t i = 0; i < lines.size(); ++i) out.push_back(Voice(bank, lines[i], seed + static_cast<unsigned>(i)));
    return out;
}

}  // namespace

// A headless run never synthesises, whatever the audio layer allows.
void Build(bool headless) { BuildWith(!headless && Audio::SynthesisEnabled()); }

void BuildWith(bool synthesize) {
    auto start = std::chrono::steady_clock::now();
    // Must come first: the code below appends to the banks, so leftovers of an earlier build would
    // be doubled.
    Clear();
    auto& r = R();
    r.synthesized = synthesize;
    const Synth::SynthBank bank(synthesize);
    using namespace SoundFx;
    using Voices::Style;

    // Clips queue in the order of these calls, so the punches and hits made first are also
    // rendered first.
    auto effect = [&](const std::string& name, float seconds, Synth::SynthBank::Recipe recipe) {
        AudioClipRef clip = bank.Make(name, seconds, std::move(recipe));
        if (clip->IsPending()) r.pending.push_back(clip);
        return clip;
    };
    // This reference stays valid while further banks are added, since std::map does not move its
    // elements.
    auto& male = r.banks["AC_MalePunches"];
    auto& female = r.banks["AC_FemalePunches"];
    for (int i = 0; i < 4; ++i) {
        // The recipe captures i by value because it may run after the loop has ended.
        male.push_back(effect("male_punch_" + std::to_string(i), 0.3f, [i] { return Punch(true, i); }));
        female.push_back(effect("female_punch_" + std::to_string(i), 0.3f, [i] { return Punch(false, i); }));
    }
    auto& hits = r.banks["AC_HitDetected"];
    for (int i = 0; i < 5; ++i)
        hits.push_back(effect("hit_thump_" + std::to_string(i), 0.34f, [i] { return HitThump(i); }));

    struct Fx {
        const char* name;
        float seconds;
        Synth::Buffer (*make)();
    };
    // Rows become AC_SFXs in this order, so index 12 is the coins sound. The array is sized by
    // Sfx::Count: a row too many does not compile, but a row too few does, and leaves a
    // zero-filled entry whose null name would be made into a std::string.
    static const Fx kSfx[Sfx::Count] = {
        {"sfx_00_button_click", 0.08f, ButtonClick},
        {"sfx_01_round_ring", 2.2f, RingBell},
        {"sfx_02_referee_whistle", 0.74f, RefereeWhistle},
        {"sfx_03_tired", 1.3f, Tired},
        {"sfx_04_boxer_unlocked", 1.31f, UnlockedFanfare},
        {"sfx_05_goal_cheers", 3.0f, GoalCheers},
        {"sfx_06_achievement", 1.4f, AchievementChime},
        {"sfx_07_pop", 0.12f, Pop},
        {"sfx_08_scroll_tick", 0.06f, ScrollTick},
        {"sfx_09_curtain_crowd", 2.15f, CurtainWhoosh},
        {"sfx_10_bling", 0.55f, Bling},
        {"sfx_11_league_win", 2.6f, LeagueWinFanfare},
        {"sfx_12_coins", 0.48f, Coins},
        {"sfx_13_swish_up", 0.28f, SwishUp},
        {"sfx_14_swish_down", 0.3f, SwishDown},
        {"sfx_15_notification", 0.9f, Notification},
        {"sfx_16_coins_begin", 0.95f, CoinsBegin},
        {"sfx_17_fail_ring", 1.6f, FailRing},
        {"sfx_18_select", 0.33f, Select},
        {"sfx_19_progress_up", 1.4f, ProgressUp},
        {"sfx_20_progress_down", 1.2f, ProgressDown},
        {"sfx_21_banner_slam", 1.0f, BannerSlam},
        {"sfx_22_refused", 0.3f, Refused},
    };
    auto& sfx = r.banks["AC_SFXs"];
    for (const auto& fx : kSfx) sfx.push_back(effect(fx.name, fx.seconds, fx.make));

    r.banks["AC_GotMatch"] = {Voice(bank, {"voice_got_match", "We've got a match!", Style::Announcer}, 50)};
    // Eight lines use seeds 60 to 67. The banks' seeds start ten apart, so a bank can hold ten
    // lines before it runs into the seeds of the next.
    r.banks["AC_Announcers"] = Voices(bank,
                                      {{"voice_announcer_0_boss_fight", "Boss fight!", Style::Announcer},
                                       {"voice_announcer_1_final_fight", "Final fight!", Style::Announcer},
                                       {"voice_announcer_2_final_round", "Final round!", Style::Announcer},
                                       {"voice_announcer_3_fight", "Fight!", Style::Announcer},
                                       {"voice_announcer_4_lets_go", "Let's go!", Style::Announcer},
                                       {"voice_announcer_5_start", "Start!", Style::Announcer},
                                       {"voice_announcer_6_combo", "Combo!", Style::Announcer},
                                       {"voice_announcer_7_second_chance", "Second chance?", Style::Announcer}},
                                      60);
    r.banks["AC_Compliments"] = Voices(bank,
                                       {{"voice_compliment_nice", "Nice!", Style::Crowd},
                                        {"voice_compliment_great", "Great!", Style::Crowd},
                                        {"voice_compliment_awesome", "Awesome!", Style::Crowd},
                                        {"voice_compliment_wow", "Wow!", Style::Crowd},
                                        {"voice_compliment_amazing", "Amazing!", Style::Crowd},
                                        {"voice_compliment_boom", "Boom!", Style::Crowd},
                                        {"voice_compliment_excellent", "Excellent!", Style::Crowd},
                                        {"voice_compliment_perfect", "Perfect!", Style::Crowd}},
                                       70);
    r.banks["AC_Knockout"] = Voices(bank,
                                    {{"voice_knockout_knockout", "Knockout!", Style::Announcer},
                                     {"voice_knockout_ko", "Kay Oh!", Style::Announcer},
                                     {"voice_knockout_lights_out", "Lights out!", Style::Announcer}},
                                    80);
    r.banks["AC_EndScreen"] = Voices(bank,
                                     {{"voice_end_0_you_win", "You win!", Style::Announcer},
                                      {"voice_end_1_tie_game", "Tie game!", Style::Announcer},
                                      {"voice_end_2_you_lose", "You lose!", Style::Announcer}},
                                     90);
    r.banks["AC_ChooseBoxer"] = Voices(bank,
                                       {{"voice_choose_your_boxer", "Choose your boxer!", Style::Female},
                                        {"voice_choose_pick_a_fighter", "Pick a fighter!", Style::Female},
                                        {"voice_choose_who_is_next", "Who's next?", Style::Female}},
                                       100);

    auto& music = r.banks["AC_MUSICS"];
    const auto& tracks = MusicTracks::Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        // The recipe keeps only the track's index and looks the track up again when it runs.
        auto clip = bank.MakeLazy(tracks[i].name, tracks[i].Seconds(),
                                  [i] {
                                      Synth::Stereo st = MusicTracks::Render(i);
                                      SampleBuffer sb;
                                      sb.channels = 2;
                                      // Interleaves the two channels: frame 3 goes to positions 6
                                      // and 7, and four frames make eight values. The left channel
                                      // sets the length, so the right one must be at least as
                                      // long.
                                      sb.data.resize(st.l.size() * 2);
                                      for (size_t k = 0; k < st.l.size(); ++k) {
                                          sb.data[2 * k] = st.l[k];
                                          sb.data[2 * k + 1] = st.r[k];
                                      }
                                      return sb;
                                  },
                                  2);
        // Not rendered ahead: a track renders on its own thread when played (the first ones
        // sound within a fraction of a second), and only the track playing keeps its samples.
        music.push_back(clip);
    }
    // Muted, nothing is synthesised; a clip played later is rendered when it is played.
    if (!r.pending.empty() && !Audio::IsMuted()) StartWorker(r.pending);
    r.built = true;
    // Leaves out the time the worker goes on rendering in the background.
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Debugf("VESK| Sounds built in {:.0f} ms ({})", ms, synthesize ? "synthesised" : "placeholders");
}

bool IsBuilt() { return R().built; }
bool Synthesized() { return R().synthesized; }

// Tells whether a worker was started and not yet joined; one that has finished its clips still
// counts until the next Clear or build.
bool RenderingAhead() { return R().worker.joinable(); }

// Joins the worker first, so no rendering of the old build runs on beside a new one. References
// handed out by Bank end here.
void Clear() {
    auto& r = R();
    r.StopWorker();
    r.banks.clear();
    r.pending.clear();
    r.built = false;
    r.synthesized = false;
}

// Returns the registry's own list, valid until the next Clear or build. An unknown name gives a
// shared empty list.
const std::vector<AudioClipRef>& Bank(const std::string& name) {
    static const std::vector<AudioClipRef> kEmpty;
    auto& r = R();
    auto it = r.banks.find(name);
    if (it != r.banks.end()) return it->second;
    static std::map<std::string, bool> warned;
    // Looking up a new name inserts false, so each missing bank is logged once per run.
    if (!warned[name]) {
        warned[name] = true;
        Log::Errorf("VESK| No sound bank {}", name);
    }
    return kEmpty;
}

// Null when the banks are not built or no track has this name.
AudioClipRef Music(const std::string& name) {
    auto& r = R();
    auto it = r.banks.find("AC_MUSICS");
    if (it == r.banks.end()) return nullptr;
    for (const auto& c : it->second)
        if (c->Name() == name) return c;
    return nullptr;
}

std::vector<std::string> BankNames() {
    std::vector<std::string> names;
    // The names come out sorted, as std::map keeps its keys in order.
    for (const auto& [name, clips] : R().banks) names.push_back(name);
    return names;
}

// Renders queued clips on the calling thread and returns how many are left. The budget is checked
// before each clip, so the last one may overrun it: with 0.005 seconds and clips of 3 ms, two are
// rendered and the call takes about 6 ms. A budget of zero renders nothing but still drops
// finished clips.
int RenderPending(double budgetSeconds) {
    auto& r = R();
    auto start = std::chrono::steady_clock::now();
    while (!r.pending.empty()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds) break;
        AudioClipRef clip = r.pending.front();
        r.pending.erase(r.pending.begin());
        clip->Render();
    }
    // Clips that rendered on their own (played before their turn) leave the queue too.
    std::erase_if(r.pending, [](const AudioClipRef& c) { return !c->IsPending(); });
    return static_cast<int>(r.pending.size());
}

}  // namespace GameSounds
