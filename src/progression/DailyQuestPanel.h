#pragma once
// The daily-quest panel, one builder for the menu's overlay and the result screens: a title, three
// quest rows and the bonus row. A quest row shows its reward (amount and coin or diamond), its
// description, a progress bar with "5/10", a CLAIM button carrying the reward again, and a tick
// once collected. The bonus row counts the collected quests "2/3", offers the bonus box, and once
// it is collected shows the time left in the day.
//
// The claim buttons are button_DailyQuestClaim1..4.
#include <array>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class Text;
class Image;
class Button;

class DailyQuestPanel : public ComponentOf<DailyQuestPanel> {
public:
    struct Row {
        Ref<GameObject> root;
        Ref<Image> rewardIcon;
        Ref<Text> rewardAmount;
        Ref<Text> desc;
        Ref<GameObject> bar;
        Ref<Image> barFill;
        Ref<Text> progress;
        Ref<Button> claim;
        Ref<Text> claimAmount;
        Ref<Image> claimIcon;
        Ref<GameObject> collectedMark;
    };
    std::array<Row, 3> rows;
    // The bonus row.
    Ref<Text> bonusCount;
    Ref<Button> bonusClaim;
    Ref<GameObject> bonusCollectedMark;
    Ref<GameObject> timerRow;
    Ref<Text> m_TimerText;
    bool inMenu = false;

    DailyQuestPanel() = default;
    DailyQuestPanel(const DailyQuestPanel&) = default;
    void OnCloned(const CloneMap& map) override;

    // Fills `parent` (an element of the given size in canvas units) with the panel; a claim button
    // calls onClaim with its quest number. Without its own title the rows take the whole height
    // (the menu's overlay card carries the title).
    static DailyQuestPanel* Build(GameObject* parent, Vec2 size, bool inMenu, std::function<void(int)> onClaim,
                                  bool ownTitle = true);
    // The menu's quest overlay (its child 1 the card, titled by the menu): the card grows to hold
    // the panel under its title band.
    static DailyQuestPanel* BuildIntoMenuOverlay(GameObject* overlay, std::function<void(int)> onClaim);
    // The bonus box picture (also the menu's entry icon).
    static Sprite BoxSprite();
};
