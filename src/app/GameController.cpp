/*
 * Keeps the one controller that outlives scene changes and holds what they share: the boxer list,
 * the sound banks, the arenas, the current arena and a running clock. Awake claims the instance
 * and loads the data; Start then begins the clock's counting and draws the first arena, so it
 * depends on Awake having filled Maps. Sound and music requests pass the player's switches before
 * they reach Audio. Advertisements and focus changes both stop and restore game time through
 * PreviousTimeScale, so changes to one path affect the other.
 */
#include "app/GameController.h"
#include "match/MatchHooks.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "app/GameControllerHooks.h"
#include "app/sounds/GameSounds.h"
#include "match/InGameController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Device.h"
#include "platform/system/Random.h"
#include "platform/system/SecureClock.h"
#include "save/GameData.h"

namespace {

// An unset hook counts as false instead of being called, since calling an empty std::function
// throws.
bool Call(const std::function<bool()>& hook) { return hook && hook(); }

// The hook, when set, decides alone; the scene name is just the fallback.
bool InMainMenu() {
    if (GameControllerHooks::MainMenuExists) return GameControllerHooks::MainMenuExists();
    return Engine::Get().ActiveSceneName() == "Main_Scene";
}

// One clip of a bank drawn at random; nullptr (logged) when the bank is empty.
AudioClipRef RandomEntry(const std::vector<AudioClipRef>& bank, const char* name) {
    if (bank.empty()) {
        Log::Errorf("VESK| PlaySound: the bank {} is empty", name);
        return nullptr;
    }
    // Relies on Random::Range leaving out its upper end, because size() is one past the last clip.
    return bank[static_cast<size_t>(Random::Range(0, static_cast<int>(bank.size())))];
}

// The clip at `index` of a bank; nullptr (logged) when there is none.
AudioClipRef Entry(const std::vector<AudioClipRef>& bank, const char* name, int index) {
    // Callers of PlaySound can pass any manualChoice, so both ends are checked before the cast to
    // an unsigned index.
    if (index < 0 || index >= static_cast<int>(bank.size())) {
        Log::Errorf("VESK| PlaySound: no clip {} in {} ({} clips)", index, name, bank.size());
        return nullptr;
    }
    return bank[static_cast<size_t>(index)];
}

}  // namespace

void GameController::Awake() {
    // A second controller removes itself and returns before loading anything, so the first one and
    // its state stay in use.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // A desktop game keeps running when its window is in the background; nothing to switch on.
    DontDestroyOnLoad(gameObject());
    // The game clock starts from the tamper-resistant clock, so anything timed before the first
    // frame (a mission set drawn at start-up) reads the same time as everything after it.
    CurrRealDateTime = SecureClock::Now();
    ApplyRotationPolicy();
    CheckUnclaimedPrize();

    auto file = AuthoringDataFolder() / "boxers.json";
    BoxerCatalogue catalogue = LoadBoxerCatalogue(file);
    // Errors are logged one by one without stopping the start; whatever boxers came through are
    // still used.
    for (const auto& e : catalogue.errors) Log::Error(e);
    AllBoxers = std::move(catalogue.boxers);
    Log::Debugf("VESK| Boxer catalogue: {} boxers from {}", AllBoxers.size(), file.string());

    // If the sounds are not built yet the banks are not filled here, and PlaySound then logs an
    // empty bank or a missing clip.
    if (GameSounds::IsBuilt()) LoadSoundBanks();
    LoadMaps();
}

void GameController::LoadSoundBanks() {
    AC_MalePunches = GameSounds::Bank("AC_MalePunches");
    AC_FemalePunches = GameSounds::Bank("AC_FemalePunches");
    AC_HitDetected = GameSounds::Bank("AC_HitDetected");
    AC_ChooseBoxer = GameSounds::Bank("AC_ChooseBoxer");
    AC_Compliments = GameSounds::Bank("AC_Compliments");
    AC_Knockout = GameSounds::Bank("AC_Knockout");
    AC_SFXs = GameSounds::Bank("AC_SFXs");
    AC_Announcers = GameSounds::Bank("AC_Announcers");
    AC_EndScreen = GameSounds::Bank("AC_EndScreen");
    AC_MUSICS = GameSounds::Bank("AC_MUSICS");
    const auto& gotMatch = GameSounds::Bank("AC_GotMatch");
    // This bank is reduced to its first clip. The check is needed because front() on an empty
    // vector is undefined.
    AC_GotMatch = gotMatch.empty() ? nullptr : gotMatch.front();
}

void GameController::LoadMaps(const std::string& prefix) {
    // Cleared first, so loading again replaces the list instead of doubling it.
    Maps.clear();
    for (int i = 0;; ++i) {
        const std::string path = prefix + std::to_string(i);
        // Numbering must be without gaps: with templates 0, 1 and 3 the search ends at 2 and arena
        // 3 is not found. A template that exists but yields no object is skipped, after which
        // positions in Maps no longer equal template numbers.
        if (!Engine::Get().HasTemplate(path)) break;
        if (GameObject* arena = Engine::Get().LoadTemplate(path)) Maps.emplace_back(arena);
    }
    Log::Debugf("VESK| Arenas: {}", Maps.size());
}

void GameController::OnDestroy() {
    // The comparison matters when a duplicate is destroyed: it must not clear the pointer to the
    // controller that stays.
    if (instance == this) instance = nullptr;
}

void GameController::Start() {
    // The frame loop paces itself to 60 frames per second, the game's target rate.
    m_SoundsVolume = Audio::EffectsVolume();
    m_MusicsVolume = Audio::MusicVolume();
    // Read again so that time spent since Awake is not missing when the counting by seconds
    // begins.
    CurrRealDateTime = SecureClock::Now();
    StartSequence(AddOneSecondToTime());
    RandomMap();
}

void GameController::Update() {
    // Crowd compliments come at most once per timerStaticCount seconds of game time.
    if (canPlayComplimentForKick) return;
    // The timer runs only while the flag is down. PlaySound lowers it when a compliment is played,
    // which starts the gap.
    KickVoiceComlimentTimer += Time::deltaTime;
    if (KickVoiceComlimentTimer > timerStaticCount) {
        canPlayComplimentForKick = true;
        KickVoiceComlimentTimer = 0;
    }
}

bool GameController::SoundsOn() const {
    // Before the record is loaded the switch has its default, on.
    return !GameData::instance || !GameData::instance->CurrSaveData || GameData::instance->CurrSaveData->sfxEnabled();
}

bool GameController::MusicOn() const {
    return !GameData::instance || !GameData::instance->CurrSaveData ||
           GameData::instance->CurrSaveData->musicEnabled();
}

// manualChoice is used by SFXManual, VoiceAnnouncers and VoiceEndScreen and ignored otherwise.
// With sounds off the method leaves before the switch, so a compliment that is not heard does not
// start the gap either.
void GameController::PlaySound(SoundType _typeOfSound, int manualChoice) {
    if (!SoundsOn()) return;
    AudioClipRef clip;
    switch (_typeOfSound) {
        case SoundType::MalePunch: clip = RandomEntry(AC_MalePunches, "AC_MalePunches"); break;
        case SoundType::FemalePunch: clip = RandomEntry(AC_FemalePunches, "AC_FemalePunches"); break;
        case SoundType::HitDetected: clip = RandomEntry(AC_HitDetected, "AC_HitDetected"); break;
        // The numbers are fixed places in AC_SFXs, from 0 for the button click to 6 for the
        // achievement, so that bank's order must not change without changing these cases.
        case SoundType::RoundRing: clip = Entry(AC_SFXs, "AC_SFXs", 1); break;
        case SoundType::RefereeWhistle: clip = Entry(AC_SFXs, "AC_SFXs", 2); break;
        case SoundType::Tired: clip = Entry(AC_SFXs, "AC_SFXs", 3); break;
        case SoundType::ButtonClick: clip = Entry(AC_SFXs, "AC_SFXs", 0); break;
        case SoundType::BoxerUnlocked: clip = Entry(AC_SFXs, "AC_SFXs", 4); break;
        case SoundType::GoalCheers: clip = Entry(AC_SFXs, "AC_SFXs", 5); break;
        case SoundType::AchUnlocked: clip = Entry(AC_SFXs, "AC_SFXs", 6); break;
        case SoundType::SFXManual: clip = Entry(AC_SFXs, "AC_SFXs", manualChoice); break;
        case SoundType::VoiceChooseBoxer: clip = RandomEntry(AC_ChooseBoxer, "AC_ChooseBoxer"); break;
        case SoundType::VoiceAnnouncers: clip = Entry(AC_Announcers, "AC_Announcers", manualChoice); break;
        case SoundType::VoiceEndScreen: clip = Entry(AC_EndScreen, "AC_EndScreen", manualChoice); break;
        case SoundType::VoiceCompliments:
            if (!canPlayComplimentForKick) return;  // inside the gap: dropped
            clip = RandomEntry(AC_Compliments, "AC_Compliments");
            // The gap starts only if a clip was found; an empty bank leaves the next request free
            // to try again.
            if (clip) canPlayComplimentForKick = false;
            break;
        case SoundType::VoiceKnockout: clip = RandomEntry(AC_Knockout, "AC_Knockout"); break;
        case SoundType::VoiceGotMatch:
            clip = AC_GotMatch;
            if (!clip) Log::Error("VESK| PlaySound: there is no AC_GotMatch clip");
            break;
        default: Log::Errorf("VESK| PlaySound: unknown sound type {}", static_cast<int>(_typeOfSound)); return;
    }
    // A null clip has been logged already by the case that looked for it, so it is simply passed
    // over.
    if (clip) Audio::PlayOneShot(clip);
}

void GameController::StopSound() { Audio::StopEffects(); }

void GameController::PlayMusic(int sceneNumber) {
    if (sceneNumber == 0) {
        // Stopped before the switch is checked, so that entering the menu with music off also
        // silences an arena track.
        Audio::StopMusic();
        if (!MusicOn()) return;
        if (AC_MUSICS.empty()) {
            Log::Error("VESK| PlayMusic: there is no menu track");
            return;
        }
        Audio::PlayMusic(AC_MUSICS[0]);
        return;
    }
    // Only 0 (menu) and 1 (arena) are known; another number leaves the music as it is.
    if (sceneNumber != 1) return;
    if (!MusicOn()) {
        Audio::StopMusic();
        return;
    }
    AudioClipRef playing = Audio::CurrentMusic();
    const AudioClipRef menu = AC_MUSICS.empty() ? nullptr : AC_MUSICS[0];
    // The menu track is excluded from this test; otherwise it would play on into the arena.
    if (playing && playing != menu) return;  // one arena track runs on through rematches
    if (AC_MUSICS.size() < 2) {
        Log::Error("VESK| PlayMusic: there is no arena track");
        return;
    }
    // Index 0 is reserved for the menu, so the draw starts at 1: with four tracks it gives 1, 2 or
    // 3.
    Audio::PlayMusic(AC_MUSICS[static_cast<size_t>(Random::Range(1, static_cast<int>(AC_MUSICS.size())))]);
}

// Never ends by itself. It only counts seconds; FocusChanged replaces the count with a fresh
// SecureClock reading when focus returns.
Sequence GameController::AddOneSecondToTime() {
    for (;;) {
        co_await Wait(1.0f);
        CurrRealDateTime = CurrRealDateTime.AddSeconds(1);
    }
}

void GameController::ApplyRotationPolicy() {
    // Landscape on both sides only when the device's own auto-rotate setting is on; a desktop has
    // none, so the window keeps its orientation.
    AutoRotationOn = Device::AutoRotateEnabled();
}

void GameController::CheckUnclaimedPrize() {
    if (PlayerPrefs::GetInt("unclaimedPrizeBool", 0) <= 0) return;
    // The default of -1 marks a missing id, so 0 is a valid prize. A flag without an id is logged
    // and nothing is queued.
    if (PlayerPrefs::GetInt("unclaimedPrizeId", -1) >= 0) {
        Log::Debug("VESK| There is unclaimed prize, adding claim UI to Queue!");
        StartPageQueue.push(StartPageType::UnclaimedPrize);
    } else {
        Log::Error("VESK| There is unclaimed prize, but id is null!");
    }
}

void GameController::CheckMemoryForFPS() {
    int memory = Device::SystemMemoryMB();
    // Memory equal to the minimum counts as enough. Without a loaded record the result is logged
    // but stored nowhere.
    bool on = memory >= MinimumDeviceMemoryForFX;
    if (GameData::instance && GameData::instance->CurrSaveData) GameData::instance->CurrSaveData->SetscreenEnabled(on);
    if (on) {
        Log::Debugf("VESK| Screenshots turned on. Current memory: {}", memory);
    } else {
        Log::Debugf("VESK| Screenshots turned off. Not enough memory. Curr memory: {}", memory);
    }
}

void GameController::FixFirstUpdate() {
    if (GameData::instance && GameData::instance->CurrSaveData)
        GameData::FixFirstUpdate(*GameData::instance->CurrSaveData, AppVersionString());
}

void GameController::RandomMap() {
    const int count = static_cast<int>(Maps.size());
    if (count == 0) {
        Log::Error("VESK| RandomMap: there are no arenas");
        return;
    }
    int index = 0;
    if (count == 1) {
        // With one arena the redraw below would never end: take it.
        Log::Error("VESK| RandomMap: only one arena; it is used every time");
    } else {
        do {
            // Redraws until the arena differs from the current one, so none comes twice in a row:
            // with three arenas and 1 current, the result is 0 or 2.
            index = Random::Range(0, count);
        } while (index == currentMapID);
    }
    currentMapID = index;
    // Set together with currentMapID; the two must always name the same arena. When there are no
    // arenas, both keep their old values.
    CurrentMap = Maps[static_cast<size_t>(index)];
}

void GameController::PauseTheGameAndAudioForADs(bool _mute, bool _FreezeGame) {
    if (_mute) {
        // Remembers the speed to return to: 0.5 is stored as 0.5, but a game already standing at 0
        // is stored as 1, since restoring 0 would leave it frozen.
        PreviousTimeScale = Time::timeScale == 0 ? 1.0f : Time::timeScale;
        // Without _FreezeGame the sound is muted while game time runs on.
        if (_FreezeGame) Time::timeScale = 0;
        ShowingAds = true;
        Audio::SetEffectsVolume(0);
        Audio::SetMusicVolume(0);
    } else {
        Time::timeScale = PreviousTimeScale;
        ShowingAds = false;
        Audio::SetEffectsVolume(m_SoundsVolume);
        Audio::SetMusicVolume(m_MusicsVolume);
    }
}

// While this is true FocusChanged does not open the pause menu; it stops and restores time
// directly.
bool GameController::TutorialHoldsTime() const {
    if (Call(GameControllerHooks::TutorialOverlayShowing)) return true;
    // The first real fight of the tutorial (never saved: only the running step tells).
    return MatchHooks::RunningTutorialType && MatchHooks::RunningTutorialType() == 7;
}

void GameController::FocusChanged(bool focus) {
    InGameController* arena = InGameController::instance;
    if (focus) {
        ApplyRotationPolicy();
        CurrRealDateTime = SecureClock::Now();
        if (arena) {
            // A live fight without the tutorial comes back to the pause menu, not straight into
            // play. In the other cases time simply runs again.
            if (!arena->gameIsLive || TutorialHoldsTime()) {
                Time::timeScale = PreviousTimeScale;
            } else {
                arena->PuaseTheGameNOW();
            }
        } else if (InMainMenu()) {
            Time::timeScale = PreviousTimeScale;
        }
        // Done on every return, whether in a fight, in the menu or elsewhere.
        if (GameControllerHooks::CancelAllNotifications) GameControllerHooks::CancelAllNotifications();
        return;
    }
    // Set before time is stopped below, so that the return branch restores normal speed and not 0.
    PreviousTimeScale = 1;
    if (arena && arena->gameIsLive && !TutorialHoldsTime()) {
        arena->PuaseTheGameNOW();  // the pause menu stops time itself
        return;
    }
    // In a scene that is neither arena nor main menu, time is left alone, just as it is on return.
    if (arena || InMainMenu()) Time::timeScale = 0;
}

void GameController::SaveIfAllowed() {
    // Three conditions guard the write: the terms are accepted, a record exists, and loading has
    // finished. Without the last, a record not yet filled could replace the stored progress.
    if (PlayerPrefs::GetInt("TermsAccepted", 0) != 1) return;
    if (!GameData::instance || !GameData::instance->CurrSaveData || !GameData::instance->savingsLoaded) return;
    GameData::instance->SaveGameData();
}

void GameController::OnApplicationFocus(bool focus) {
    Log::Debug(std::string("VESK| OnApplicationFocus ") + (focus ? "True" : "False"));
    FocusChanged(focus);
}

void GameController::OnApplicationPause(bool paused) {
    Log::Debug(std::string("VESK| OnApplicationPause ") + (paused ? "True" : "False"));
    // Pausing equals losing focus, hence the negation. The save follows in both directions, on
    // pausing and on resuming.
    FocusChanged(!paused);
    SaveIfAllowed();
}

void GameController::OnApplicationQuit() { SaveIfAllowed(); }

// Can be called before a controller exists; it then reads the clock directly.
DateTime GameController::Now() { return instance ? instance->CurrRealDateTime : SecureClock::Now(); }

std::string GameController::FormatDate(const DateTime& t) { return t.ToString(); }

bool GameController::TryParseDate(std::string_view text, DateTime* out) {
    DateTime parsed;
    bool ok = DateTime::TryParseExact(text, parsed);
    // `out` is written only on success, so a caller's default survives a bad text. A null `out`
    // merely tests the text.
    if (ok && out) *out = parsed;
    return ok;
}

std::string GameController::LocaleDateTime(const DateTime& t) {
    std::tm tm{};
    // std::tm counts years from 1900 and months and days of the year from 0: 5 March 2024 becomes
    // 124, 2 and 5, with tm_yday 64.
    tm.tm_year = t.Year() - 1900;
    tm.tm_mon = t.Month() - 1;
    tm.tm_mday = t.Day();
    tm.tm_hour = t.Hour();
    tm.tm_min = t.Minute();
    tm.tm_sec = t.Second();
    tm.tm_wday = t.DayOfWeek();
    tm.tm_yday = t.DayOfYear() - 1;
    // A negative value says that it is unknown whether daylight saving time applies.
    tm.tm_isdst = -1;
    std::locale loc = std::locale::classic();
    try {
        // The empty name selects the environment's locale, and only its time category is taken;
        // number formatting stays neutral. The constructor throws if that locale is unknown.
        loc = std::locale(std::locale::classic(), "", std::locale::time);
    } catch (const std::exception&) {
        // An unknown locale in the environment: the neutral form serves.
    }
    std::ostringstream out;
    out.imbue(loc);
    out << std::put_time(&tm, "%x %X");
    return out.str();
}

std::string GameController::AppVersionString() { return Device::AppVersion(); }
