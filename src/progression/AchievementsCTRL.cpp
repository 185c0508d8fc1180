/*
 * Watches the record's statistics for reached milestones, marks them as unlocked, and shows
 * banners for them and for combos. Other code calls in through hooks that Awake installs and
 * OnDestroy removes. A check calls NotifyAch, which sets the flag, stores the text, saves and
 * queues the number; ShowNextBanner takes numbers from the queue one at a time, while Update runs
 * the timers and lets Place move the banners. Checks and combos that arrive before the progression
 * gate opens are ignored, because FirstStart has to prepare flags and texts first. A shown number
 * or timer of -1 means idle.
 */
#include "progression/AchievementsCTRL.h"

#include <algorithm>
#include <cmath>

#include "app/GameController.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Shapes.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GlyphsAhead.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"
#include "progression/AchievementIcons.h"
#include "progression/ProgressionGate.h"
#include "save/GameData.h"
#include "save/SaveHooks.h"

using namespace UIKit;

namespace {
using Sound = GameController::SoundType;

constexpr float kSlide = 0.28f;   // seconds of the slide in and out
// Height of the banner's centre relative to the top edge, negative being below it. The banner is
// 156 tall, so at 110 its lower edge is 32 above the screen, and at -104 it covers 26 to 182 below
// the edge.
constexpr float kAchShownY = -104;
constexpr float kAchHiddenY = 110;

std::string AchKey(int n) { return "Ach_" + std::to_string(n); }

void Play(Sound s, int choice) {
    if (GameController::instance) GameController::instance->PlaySound(s, choice);
}

// Starts at 0, first passes 1 at about t 0.37, peaks near 1.1 at t 0.58 and settles at 1. Place
// clamps the input to 0 to 1.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

// A curtain of a change of scene is up: the banners wait behind it (they keep their time).
bool CurtainUp() {
    auto up = [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
    // With an arena present its own three curtains decide, and the search by name is left to the
    // other scenes.
    if (InGameController* arena = InGameController::instance)
        return up(arena->TransitionUIStart) || up(arena->TransitionUIFinish) || up(arena->TransitionUI_TRX2);
    for (const char* name : {"TransitionUI", "TransitionUI_TRX2"})
        if (up(FindByName(name))) return true;
    return false;
}

// The banners lie over other screens, and a graphic left as a raycast target could take the
// pointer from them. Widgets added after this call are not covered.
void NoRaycasts(GameObject* o) {
    for (Graphic* g : o->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

// A jagged burst behind the combo word.
Sprite ComboBurst() {
    return Shapes::Painted("ach:combo-burst", 560, 300, {}, [](ShapeBaker& b) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 28; ++i) {
            const float r = i % 2 ? 0.62f : 1.0f;
            const float a = (i * 360.0f / 28 - 90) * kDeg2Rad;
            // The tips reach 262 and 138 from the centre of the 560 by 300 picture, leaving 18 at
            // the sides and 12 above and below for the outline of 8. Odd corners pull in to 0.62
            // of that, which makes 14 spikes.
            pts.push_back({280 + 262 * r * std::cos(a), 150 + 138 * r * std::sin(a)});
        }
        ShapeStyle outer;
        outer.fill = Color::RGB8(255, 226, 60);
        outer.gradient = GradientKind::Radial;
        outer.fill2 = Color::RGB8(255, 128, 24);
        outer.outline = 8;
        outer.outlineColor = Color::RGB8(120, 30, 20);
        outer.shadowBlur = 8;
        outer.shadowOffset = {0, 8};
        b.Polygon(pts, outer);
    });
}
}  // namespace

// ------------------------------------------------------------------------------------ building

GameObject* AchievementsCTRL::Create() {
    // The order of building matters: Awake takes child 0 as the achievement banner and child 1 as
    // the combo banner.
    GameObject* root = MakeCanvas("AchievementsCTRL", kCanvasOrder, 1);
    DontDestroyOnLoad(root);

    // 0: the achievement banner, above the top edge until it slides down.
    GameObject* ach = Element(root, "AchUI", {0.5f, 1}, {0, kAchHiddenY}, {900, 156});
    ach->AddComponent<CanvasGroup>();
    Image* bg = MakeImage(ach, "Background", PillSprite(Palette::Blue), {0.5f, 0.5f}, {0, 0}, {900, 156});
    bg->type = ImageType::Sliced;
    RectOf(bg->gameObject())->Stretch();
    GameObject* icons = Element(ach, "Icons", {0, 0.5f}, {92, 4}, {178, 178});
    // The icons are stacked on one spot and hidden until ShowNextBanner turns one on. They are
    // made in number order because achIcons is filled from the children by position.
    for (int n = 0; n < Achievements::kCount; ++n) {
        Image* icon = MakeImage(icons, "Icon" + std::to_string(n), AchievementIcons::Icon(n), {0.5f, 0.5f}, {0, 0},
                                {178, 178});
        icon->preserveAspect = true;
        icon->gameObject()->SetActive(false);
    }
    Label(ach, "Caption", "ACHIEVEMENT UNLOCKED!", 34, {0.5f, 1}, {86, -36}, {640, 46}, Palette::Yellow, 4);
    Text* title = Label(ach, "Title", "", 66, {0.5f, 0}, {86, 60}, {660, 84}, Color::white, 6);
    title->bestFit = true;
    title->minFontSize = 36;
    ach->SetActive(false);

    // 1: the combo banner.
    GameObject* combo = Element(root, "ComboUI", {0.5f, 1}, {0, -330}, {560, 300});
    combo->AddComponent<CanvasGroup>();
    MakeImage(combo, "Burst", ComboBurst(), {0.5f, 0.5f}, {0, 0}, {560, 300});
    Text* word = Label(combo, "Text", "COMBO!", 118, {0.5f, 0.5f}, {0, 6}, {520, 150}, Color::white, 9);
    word->outlineColor = Color::RGB8(150, 20, 40);
    word->shadowOffset = {0, -8};
    combo->SetActive(false);
    NoRaycasts(root);

    // Added once both banners exist, since Awake looks them up as children. The references below
    // are set later, so Awake cannot count on them.
    auto* ctrl = root->AddComponent<AchievementsCTRL>();
    ctrl->achBackground = Ref<Image>(bg);
    ctrl->achTitle = Ref<Text>(title);
    for (int n = 0; n < Achievements::kCount; ++n) ctrl->achIcons.emplace_back(icons->ChildAt(n));
    // The banners' outlined words, made ahead of their first slide-in (a window only).
    if (!Engine::Get().headless) GlyphsAhead::Queue(root);
    return root;
}

// -------------------------------------------------------------------------------- life cycle

void AchievementsCTRL::Awake() {
    // A second controller removes itself before touching the hooks, so the first keeps answering
    // them.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    AchUI = Ref<GameObject>(gameObject()->ChildAt(0));
    ComboUI = Ref<GameObject>(gameObject()->ChildAt(1));

    Achievements::TextFile file = Achievements::LoadTexts(Achievements::TextsFile());
    for (const auto& e : file.errors) Log::Error(e);
    m_textsFromFile = !file.entries.empty();
    // Either way m_texts ends up with kCount entries, which lets the other methods index it by
    // achievement number.
    if (m_textsFromFile) {
        m_texts = std::move(file.entries);
    } else {
        for (int n = 0; n < Achievements::kCount; ++n) m_texts.push_back(Achievements::FallbackText(n));
    }

    // The hooks capture nothing and look up instance when called, so they hold no pointer to a
    // controller that may be gone.
    SaveHooks::CheckForInGameAchs = [] {
        if (instance) instance->CheckForInGameAchs();
    };
    MatchHooks::CheckForRoundAchs = [] {
        if (instance) instance->CheckForRoundAchs();
    };
    MatchHooks::NotifyCombo = [] {
        if (instance) instance->NotifyCombo();
    };
    MatchHooks::ShowAchievementBanners = [](bool visible) {
        if (instance) instance->SetBannersVisible(visible);
    };
}

void AchievementsCTRL::OnDestroy() {
    // A duplicate turned away by Awake stops here; clearing the hooks for it would cut off the
    // controller still in use.
    if (instance != this) return;
    instance = nullptr;
    SaveHooks::CheckForInGameAchs = nullptr;
    MatchHooks::CheckForRoundAchs = nullptr;
    MatchHooks::NotifyCombo = nullptr;
    MatchHooks::ShowAchievementBanners = nullptr;
}

// Called from the first Update that finds the gate open. The flags are resized ahead of the early
// returns, so that happens at each start, while the texts are copied until AchievementsFirstLaunch
// is set.
void AchievementsCTRL::FirstStart() {
    SaveData* record = ProgressionGate::Record();
    // A new or edited record may hold fewer flags than there are achievements.
    if (record && record->Achievements_Unlocked.size() < static_cast<size_t>(Achievements::kCount))
        record->Achievements_Unlocked.resize(static_cast<size_t>(Achievements::kCount), false);

    if (PlayerPrefs::GetInt("AchievementsFirstLaunch", 0) > 0) return;
    if (!m_textsFromFile) {
        Log::Error("VESK| Achievement texts are missing; they are copied at the next start");
        return;
    }
    Log::Debug("VESK| AchievementsFirstLaunch");
    for (int n = 0; n < Achievements::kCount; ++n) {
        // A whole text already stored (an older install's, or set up beforehand) is kept.
        if (Achievements::SplitFields(PlayerPrefs::GetString(AchKey(n), "")).size() >= 4) continue;
        const Achievements::Text& t = m_texts[static_cast<size_t>(n)];
        const bool unlocked = record && record->Achievements_Unlocked[static_cast<size_t>(n)];
        PlayerPrefs::SetString(AchKey(n), Achievements::JoinFields({unlocked ? "1" : "0", t.title, t.description, t.colour}));
    }
    // Set after the loop, so a copy that was cut short runs again and skips the texts already
    // whole.
    PlayerPrefs::SetInt("AchievementsFirstLaunch", 1);
}

void AchievementsCTRL::Update() {
    // Checks of the record's totals lose nothing by waiting for the gate: they compare with >=, so
    // a later call still finds the milestone reached.
    if (!m_started) {
        if (!ProgressionGate::Open()) return;
        m_started = true;
        FirstStart();
    }
    const float dt = Time::deltaTime;
    // Asked only while a banner is up, because CurtainUp may search for objects by name.
    if (m_shownAch >= 0 || m_comboTimer >= 0) m_covered = CurtainUp();
    if (m_shownAch >= 0) {
        m_achTimer += dt;
        if (m_achTimer >= kBannerSeconds) {
            // Idle again before the queue is asked. If it is empty, the -1 stays and NotifyAch can
            // show the next unlock at once; otherwise ShowNextBanner sets number and timer anew in
            // this same frame.
            m_shownAch = -1;
            m_achTimer = -1;
            if (AchUI) AchUI->SetActive(false);
            ShowNextBanner();
        } else if (AchUI) {
            Place(AchUI.get(), m_achTimer);
        }
    }
    if (m_comboTimer >= 0) {
        m_comboTimer += dt;
        if (m_comboTimer >= kBannerSeconds) {
            m_comboTimer = -1;
            if (ComboUI) ComboUI->SetActive(false);
        } else if (ComboUI) {
            Place(ComboUI.get(), m_comboTimer);
        }
    }
}

// Where a banner stands `t` seconds after it appeared: the achievement banner slides down from
// above the screen and back up; the combo word pops in and shrinks away.
void AchievementsCTRL::Place(GameObject* banner, float t) {
    // This climbs from 0 to 1 over the first 0.28 seconds, and out falls from 1 to 0 over the last
    // 0.28.
    const float in = std::clamp(t / kSlide, 0.0f, 1.0f);
    const float out = std::clamp((kBannerSeconds - t) / kSlide, 0.0f, 1.0f);
    auto* group = banner->GetComponent<CanvasGroup>();
    if (banner == AchUI.get()) {
        // The smaller curve wins, so the first rules the arrival and the second the departure. The
        // second is at most 1 and thereby cuts off the overshoot of EaseOutBack: y goes from 110
        // to -104 in about 0.1 seconds and rests there.
        const float k = std::min(EaseOutBack(in), out * out * (3 - 2 * out));
        RectOf(banner)->anchoredPosition.y = kAchHiddenY + (kAchShownY - kAchHiddenY) * k;
        if (group) group->alpha = m_covered ? 0 : 1;
    } else {
        // Grows from 0.3 to 1 on arrival and shrinks to 0.6 at the end. The fade below sets in
        // when out drops under two thirds, in about the last 0.19 seconds.
        const float s = std::min(0.3f + 0.7f * EaseOutBack(in), 0.6f + 0.4f * out);
        banner->SetLocalScale({s, s});
        if (group) group->alpha = m_covered ? 0 : std::min(1.0f, out * 1.5f);
    }
}

// Switches just the objects: timers and queue run on, so a banner can expire while hidden.
// m_visible is remembered for banners that start in the meantime.
void AchievementsCTRL::SetBannersVisible(bool visible) {
    m_visible = visible;
    if (!visible) {
        if (AchUI) AchUI->SetActive(false);
        if (ComboUI) ComboUI->SetActive(false);
    } else {
        if (AchUI) AchUI->SetActive(m_shownAch >= 0);
        if (ComboUI) ComboUI->SetActive(m_comboTimer >= 0);
    }
}

// -------------------------------------------------------------------------------- milestones

void AchievementsCTRL::CheckForRoundAchs() {
    // The literals below are positions in kMilestones with their targets, so table and checks must
    // change together. Repeating the check does no harm, as NotifyAch skips what is already
    // unlocked. A record that jumps to 60 wins leads to number 10, with no call for 0 or 5.
    if (!m_started) return;
    SaveData* r = ProgressionGate::Record();
    if (!r) return;
    // In each chain only the highest milestone reached is announced.
    if (r->Stat_WinToAI >= 100) NotifyAch(15);
    else if (r->Stat_WinToAI >= 50) NotifyAch(10);
    else if (r->Stat_WinToAI >= 20) NotifyAch(5);
    else if (r->Stat_WinToAI >= 1) NotifyAch(0);

    if (r->Stat_DrawToAI >= 25) NotifyAch(19);
    else if (r->Stat_DrawToAI >= 1) NotifyAch(3);

    if (r->Stat_LoseToAI >= 10) NotifyAch(13);

    if (r->Stat_WinToAILeague >= 1) NotifyAch(4);

    if (r->Stat_LeagueTrophy >= 10) NotifyAch(17);
    else if (r->Stat_LeagueTrophy >= 5) NotifyAch(12);
    else if (r->Stat_LeagueTrophy >= 3) NotifyAch(7);
    else if (r->Stat_LeagueTrophy >= 1) NotifyAch(2);
}

void AchievementsCTRL::CheckForInGameAchs() {
    if (!m_started) return;
    // A mission may end its match here.
    if (MatchHooks::CheckForInGameMissions) MatchHooks::CheckForInGameMissions();
    // Fetched after the missions have run, so the totals compared below are those they leave
    // behind.
    SaveData* r = ProgressionGate::Record();
    if (!r) return;
    const int hits = r->Stat_PunchToAI();
    if (hits >= 250) NotifyAch(16);
    else if (hits >= 100) NotifyAch(11);
    else if (hits >= 25) NotifyAch(6);
    else if (hits >= 10) NotifyAch(1);

    const int goals = r->Stat_GoalToAI();
    if (goals >= 50) NotifyAch(18);
    else if (goals >= 10) NotifyAch(8);

    // Unlike the totals around it, this count belongs to the running match and is held by
    // GameData, hence the separate null check.
    if (GameData::instance && GameData::instance->Stat_Temp_CrazyHitsPerMatch() >= 10) NotifyAch(14);

    if (r->Stat_SpikeHit() >= 10) NotifyAch(9);
}

// Unlocks an achievement once: a flag already set ends the call early. For a new one the flag, the
// count and the stored text change before SaveGameData is called, and the banner comes last.
void AchievementsCTRL::NotifyAch(int achN) {
    if (!m_started) return;
    if (achN < 0 || achN >= Achievements::kCount) {
        Log::Errorf("VESK| NotifyAch: there is no achievement {}", achN);
        return;
    }
    SaveData* record = ProgressionGate::Record();
    if (!record) return;
    auto& flags = record->Achievements_Unlocked;
    if (flags.size() < static_cast<size_t>(Achievements::kCount)) flags.resize(Achievements::kCount, false);
    const size_t n = static_cast<size_t>(achN);
    if (flags[n]) return;

    // The default has three fields, so a key that was never stored takes the same branch below as
    // a damaged text.
    std::vector<std::string> fields = Achievements::SplitFields(PlayerPrefs::GetString(AchKey(achN), "1^ERROR^ERROR!"));
    if (fields.size() < 4) {
        // A missing or damaged text: the data file gives the banner its title and colour back.
        const Achievements::Text& t = m_texts[n];
        fields = {"1", t.title, t.description, t.colour};
    }
    fields[0] = "1";
    flags[n] = true;
    record->SetAchievementsCount(SaturatingAdd(record->AchievementsCount(), 1));
    PlayerPrefs::SetString(AchKey(achN), Achievements::JoinFields(fields));
    if (GameData::instance) GameData::instance->SaveGameData();

    m_announced.push_back(achN);
    m_waiting.push_back(achN);
    // With a banner already up the number waits in the queue, and Update fetches it when that
    // banner's time is over.
    if (m_shownAch < 0) ShowNextBanner();
}

// An empty queue changes nothing, so m_shownAch keeps the -1 that both callers have there.
void AchievementsCTRL::ShowNextBanner() {
    if (m_waiting.empty()) return;
    const int n = m_waiting.front();
    m_waiting.pop_front();
    const std::vector<std::string> fields =
        Achievements::SplitFields(PlayerPrefs::GetString(AchKey(n), "1^ERROR^ERROR!"));
    const Achievements::Text& fallback = m_texts[static_cast<size_t>(n)];
    Color colour;
    // The size test comes first to keep fields[3] within bounds. If either test fails, colour is
    // filled from the fallback text instead.
    if (fields.size() < 4 || !Achievements::ParseColour(fields[3], colour))
        Achievements::ParseColour(fallback.colour, colour);
    const std::string title = fields.size() >= 2 && !fields[1].empty() ? fields[1] : fallback.title;

    if (achBackground) achBackground->sprite = PillSprite(colour);
    if (achTitle) achTitle->SetText(title);
    // Goes through the whole set, so that the previous banner's icon is turned off as well.
    for (int i = 0; i < static_cast<int>(achIcons.size()); ++i)
        if (GameObject* icon = achIcons[static_cast<size_t>(i)].get()) icon->SetActive(i == n);
    m_shownAch = n;
    m_achTimer = 0;
    if (GameObject* banner = AchUI.get()) {
        Place(banner, 0);
        banner->SetActive(m_visible);
    }
    Play(Sound::SFXManual, 15);
}

// A timer at 0 or above marks the word as showing and blocks further combos until Update sets it
// back to -1.
void AchievementsCTRL::NotifyCombo() {
    if (!m_started) return;
    if (m_comboTimer >= 0) return;  // one combo at a time: the ones during the banner are not counted
    if (SaveData* r = ProgressionGate::Record()) r->Stat_ComboHits = SaturatingAdd(r->Stat_ComboHits, 1);
    // Comes after the count has gone up, so a mission that reads it finds this combo included.
    if (MatchHooks::CheckForInGameMissions) MatchHooks::CheckForInGameMissions();
    ++m_comboBanners;
    Log::Debugf("VESK| Combo! ({} in this run)", m_comboBanners);
    m_comboTimer = 0;
    if (GameObject* banner = ComboUI.get()) {
        // Sets the starting scale of 0.3 before the word is switched on; otherwise it would come
        // up with the scale and alpha its last run ended with.
        Place(banner, 0);
        banner->SetActive(m_visible);
    }
    Play(Sound::SFXManual, 15);
    Play(Sound::VoiceAnnouncers, 6);
}
