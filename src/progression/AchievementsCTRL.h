#pragma once
// The achievements: one controller for the whole run. It unlocks an achievement the first time its
// milestone is reached (after every match result and whenever an in-match statistic changes),
// announces it with a banner that slides down over whatever scene is open, and flashes the combo
// banner for three quick head blows.
//
// Its object is a canvas above every scene (below the curtains): child 0 the achievement banner
// (AchUI), child 1 the combo banner (ComboUI). Unlocks that come while a banner shows wait their
// turn, each shown for its full two seconds of game time.
#include <deque>
#include <vector>

#include "platform/core/Engine.h"
#include "progression/Achievements.h"

class Text;
class Image;

class AchievementsCTRL : public ComponentOf<AchievementsCTRL> {
public:
    static inline AchievementsCTRL* instance = nullptr;
    // Drawn above the scenes' canvases; while a curtain of a change of scene is up the banners
    // hide behind it.
    static constexpr int kCanvasOrder = 900;
    static constexpr float kBannerSeconds = 2.0f;

    Ref<GameObject> AchUI;
    Ref<GameObject> ComboUI;
    Ref<Image> achBackground;
    Ref<Text> achTitle;
    std::vector<Ref<GameObject>> achIcons;

    AchievementsCTRL() = default;
    AchievementsCTRL(const AchievementsCTRL&) = default;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The match-result milestones (wins, draws, losses, league wins, trophies).
    void CheckForRoundAchs();
    // The missions' in-match check, then the in-match milestones (head hits, goals, the running
    // Crazy match, spike knockouts).
    void CheckForInGameAchs();
    // Unlocks achievement achN if it is still locked: record, key, banner, count, save.
    void NotifyAch(int achN);
    // Counts and shows a combo, unless the combo banner already shows.
    void NotifyCombo();
    // Shows or hides both banners (the arena's switch for clean recordings).
    void SetBannersVisible(bool visible);

    bool started() const { return m_started; }
    // The texts from the data file (always kCount entries, fallbacks where it failed).
    const std::vector<Achievements::Text>& Texts() const { return m_texts; }
    // What this run announced: achievements in unlock order (shown or still waiting), combos shown.
    const std::vector<int>& AnnouncedBanners() const { return m_announced; }
    int ComboBannersShown() const { return m_comboBanners; }
    int ShownBanner() const { return m_shownAch; }
    bool ComboShowing() const { return m_comboTimer >= 0; }

    // Builds the controller's object with its canvas and both banners.
    static GameObject* Create();

private:
    void FirstStart();
    void ShowNextBanner();
    void Place(GameObject* banner, float shownFor);
    std::vector<Achievements::Text> m_texts;
    bool m_textsFromFile = false;
    bool m_started = false;
    bool m_visible = true;
    bool m_covered = false;  // a curtain is up
    std::deque<int> m_waiting;
    std::vector<int> m_announced;
    int m_shownAch = -1;
    float m_achTimer = -1;
    float m_comboTimer = -1;
    int m_comboBanners = 0;
};
