/*
 * Builds the story panel's scrolling map and draws the controller's state onto it. BuildInto
 * creates the objects once, SetStoryMenuGO finds them again by child position, and UpdateStoryUI
 * fills in colours, faces, rewards, ticks, crowns and labels. Because the parts are found by
 * index, the order in which they are created must match the order in which they are read. Update
 * then watches the panel each frame, centring the map on the current fight when it opens and
 * keeping the arrows up to date.
 */
#include "progression/StoryPanel.h"

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIKit.h"
#include "progression/MapArrows.h"
#include "progression/ProgressionArt.h"
#include "progression/StoryCTRL.h"

using namespace UIKit;

namespace {
constexpr float kStepWidth = 300;
constexpr float kPad = 60;
void (*g_fightAction)() = nullptr;

// The centre of a step measured from the map's left edge: step 0 is at 60 + 150 = 210 and step 5
// at 60 + 1650 = 1710.
float StepX(int i) { return kPad + kStepWidth * (static_cast<float>(i) + 0.5f); }

// Finds the map by its child name, so it gives null for a null menu or one that BuildInto has not
// filled.
ScrollRect* MapOf(GameObject* menu) {
    Ref<GameObject> map = menu ? menu->FindChild("StoryMap") : Ref<GameObject>();
    return map ? map->GetComponent<ScrollRect>() : nullptr;
}

ScrollRect* MapScroll() {
    StoryCTRL* story = StoryCTRL::instance;
    return MapOf(story ? story->GO_StoryMenu.get() : nullptr);
}

void SetText(GameObject* o, const std::string& s) {
    if (!o) return;
    if (auto* t = o->GetComponent<Text>()) t->SetText(s);
}

// One step entry: 0 card back, 1 step number, 2 face well (0 face), 3 reward (0 icon, 1 amount),
// 4 done tick, 5 mode name.
GameObject* StepEntry(GameObject* line, int i) {
    // UpdateStoryUI reaches these children by index, so adding or moving one here means changing
    // the indexes there too.
    GameObject* e = Element(line, "Step" + std::to_string(i), {0, 0.5f}, {StepX(i), 0}, {260, 330});
    Image* back = MakeImage(e, "Card", PanelSprite(Color::white, Palette::Navy), {0.5f, 0.5f}, {0, 0}, {260, 330});
    back->type = ImageType::Sliced;
    Label(e, "Number", std::to_string(i + 1), 40, {0.5f, 1}, {0, -28}, {200, 50}, Color::white, 5);
    GameObject* well = Panel(e, "Well", {0.5f, 0.5f}, {0, 36}, {150, 150}, Palette::Navy, Palette::Navy);
    // The face stays empty until UpdateStoryUI knows the step's opponent.
    MakeImage(well, "Face", Sprite{}, {0.5f, 0.5f}, {0, 0}, {138, 138})->preserveAspect = true;
    GameObject* reward = Element(e, "Reward", {0.5f, 0}, {0, 84}, {230, 66});
    MakeImage(reward, "Icon", CoinSprite(), {0.5f, 0.5f}, {-60, 0}, {64, 64});
    Label(reward, "Amount", "0", 46, {0.5f, 0.5f}, {34, 2}, {140, 60}, Palette::Yellow, 5, TextAnchor::MiddleLeft);
    GameObject* tick = MakeImage(e, "Done", ProgressionArt::TickIcon(), {0.5f, 0.5f}, {72, 100}, {90, 90})->gameObject();
    tick->SetActive(false);
    Label(e, "Mode", "", 26, {0.5f, 0}, {0, 24}, {240, 34}, Color::white, 4);
    return e;
}
}  // namespace

namespace StoryPanel {

void SetFightAction(void (*action)()) { g_fightAction = action; }

GameObject* Build(GameObject* parent) {
    GameObject* menu = Element(parent, "StoryMenu", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    RectOf(menu)->Stretch();
    Label(menu, "Title", "STORY", 92, {0.5f, 1}, {0, -100}, {720, 130}, Palette::Yellow, 9);
    if (StoryCTRL* story = StoryCTRL::instance) {
        // Handing over the menu also builds the map, through BuildInto, and the redraw needs the
        // references that this call sets.
        story->SetStoryMenuGO(menu);
        story->UpdateStoryUI();
    } else {
        // Without a controller the map has no steps, and the panel shows its note instead.
        BuildInto(menu);
    }
    // Hidden after building; StoryCTRL::Update notices when it is next shown and scrolls to the
    // fight.
    menu->SetActive(false);
    return menu;
}

void BuildInto(GameObject* menu) {
    // A "StoryMap" child marks a finished panel, so repeated calls add nothing. It also means the
    // number of steps and chapters is fixed by the first build.
    if (!menu || menu->FindChild("StoryMap")) return;
    StoryCTRL* story = StoryCTRL::instance;
    // The menu's "COMING SOON" card gives way to the map.
    if (Ref<GameObject> soon = menu->FindChild("ComingSoon")) soon->SetActive(false);
    // A dark backdrop behind the map keeps the fights readable over the stage.
    Image* backdrop = MakeImage(menu, "MapBackdrop", PanelSprite(Color::RGB8(16, 12, 44, 235), Color::RGB8(16, 12, 44, 235)),
                                {0.5f, 0.5f}, {0, -70}, {1880, 860});
    backdrop->type = ImageType::Sliced;
    // The anchors span the parent's width, so the -40 below means 40 units narrower than the
    // parent, not a width.
    RectOf(backdrop->gameObject())->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectOf(backdrop->gameObject())->sizeDelta = {-40, 860};
    // The map.
    ScrollRect* sr = ScrollView(menu, "StoryMap", {0.5f, 0.5f}, {0, -60}, {1920, 760}, true, false);
    RectOf(sr->gameObject())->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectOf(sr->gameObject())->sizeDelta = {0, 760};
    sr->movementType = ScrollRect::Movement::Clamped;
    GameObject* content = sr->content->gameObject();
    // Entries stand at fixed places along the map, not in a list layout.
    if (auto* lg = content->GetComponent<LayoutGroup>()) lg->SetEnabled(false);
    const int steps = story ? story->StoryCount : 0;
    const int chapters = story ? story->ChapterCount : 0;
    // 40 steps give 120 + 300 * 40 = 12120 units. With no steps the width of one is kept.
    sr->content->sizeDelta = {2 * kPad + kStepWidth * static_cast<float>(std::max(steps, 1)), 0};
    // 0: the chapter banners, five steps wide each.
    GameObject* chapterLine = Element(content, "Chapters", {0, 0.5f}, {0, 260}, {10, 130});
    // With the pivot at its left, the line's left edge meets the map's, so StepX positions hold
    // inside it. A centred pivot would shift the children by half the line's width of 10.
    RectOf(chapterLine)->pivot = {0, 0.5f};
    for (int c = 0; c < chapters; ++c) {
        // The middle of the chapter's five steps: for the second chapter 60 + 1500 + 750 = 2310,
        // the same as StepX(7), the third of steps 5 to 9.
        const float x = kPad + kStepWidth * 5 * static_cast<float>(c) + kStepWidth * 2.5f;
        GameObject* banner = Element(chapterLine, "Chapter" + std::to_string(c + 1), {0, 0.5f}, {x, 0}, {kStepWidth * 5 - 24, 120});
        Image* img = MakeImage(banner, "Banner", PillSprite(c % 2 ? Palette::Purple : Palette::Blue), {0.5f, 0.5f}, {0, 0},
                               {kStepWidth * 5 - 24, 120});
        img->type = ImageType::Sliced;
        // A chapter with no name in the table still gets its banner, with the number alone.
        const std::string name = story && c < static_cast<int>(story->Story_ChapterName.size()) ? story->Story_ChapterName[static_cast<size_t>(c)] : "";
        Label(banner, "Title", "CHAPTER " + std::to_string(c + 1) + "  " + name, 54, {0.5f, 0.5f}, {0, 4},
              {kStepWidth * 5 - 80, 100}, Color::white, 6);
    }
    // 1: the step entries.
    GameObject* stepLine = Element(content, "Steps", {0, 0.5f}, {0, 0}, {10, 340});
    RectOf(stepLine)->pivot = {0, 0.5f};
    for (int i = 0; i < steps; ++i) StepEntry(stepLine, i);
    // 2: the boss crowns over the entries.
    GameObject* markerLine = Element(content, "Markers", {0, 0.5f}, {0, 176}, {10, 90});
    RectOf(markerLine)->pivot = {0, 0.5f};
    // Steps that are not bosses get a crown as well, so that a crown's index equals its step;
    // UpdateStoryUI shows the ones that apply.
    for (int i = 0; i < steps; ++i) {
        GameObject* crown = MakeImage(markerLine, "Crown" + std::to_string(i), ProgressionArt::CrownIcon(), {0, 0.5f},
                                      {StepX(i), 0}, {112, 84})->gameObject();
        crown->SetActive(false);
    }
    // 3: the fight button under the current step.
    GameObject* fightArea = Element(content, "FightButtonArea", {0, 0.5f}, {StepX(0), -270}, {300, 150});
    Button* fight = MakeButton(fightArea, "StoryModeFightBTN_Tut", "CHAPTER 1\n1/40", {0.5f, 0.5f}, {0, 0}, {290, 140},
                               Palette::Green, 40);
    // The action is looked up when the button is pressed, so SetFightAction may be called after
    // the panel is built.
    fight->onClick.AddListener([] {
        if (g_fightAction) g_fightAction();
    });
    // The arrows that lead back to the fight button.
    MapArrows::Build(menu, {-60, 1920, 150, {260, 170}, 34, 230}, "CHAPTER 1\n1/40", ScrollToFightButton);
    // Shown when there is no story to play.
    Text* empty = Label(menu, "EmptyNote", "The story could not be loaded.", 60, {0.5f, 0.5f}, {0, 0}, {1400, 200},
                        Color::white, 6);
    empty->gameObject()->SetActive(steps == 0);

}

void ScrollToFightButton() {
    StoryCTRL* story = StoryCTRL::instance;
    ScrollRect* sr = MapScroll();
    // The target is wherever UpdateStoryUI last put the button, so after a step change the redraw
    // has to come first.
    if (!story || !sr || !story->T_FightButtonArea) return;
    MapArrows::CentreOn(sr, story->T_FightButtonArea->GetComponent<RectTransform>()->anchoredPosition.x, 1920);
}

}  // namespace StoryPanel

// ------------------------------------------------------------------------------- StoryCTRL drawing

void StoryCTRL::SetStoryMenuGO(GameObject* _currMenu) {
    GO_StoryMenu = Ref<GameObject>(_currMenu);
    // Must come before the lookups below, which would find no map in a fresh menu. A null menu
    // passes through and leaves each reference empty.
    StoryPanel::BuildInto(_currMenu);
    auto* sr = MapOf(_currMenu);
    GameObject* content = sr && sr->content ? sr->content->gameObject() : nullptr;
    GO_StoryChaptersLine = Ref<GameObject>(content ? content->ChildAt(0) : nullptr);
    // GO_StoryEnemiesLine takes the step entries and GO_StoryStepLine, below, takes the crowns, as
    // UpdateStoryUI expects.
    GO_StoryEnemiesLine = Ref<GameObject>(content ? content->ChildAt(1) : nullptr);
    GO_StoryStepLine = Ref<GameObject>(content ? content->ChildAt(2) : nullptr);
    T_FightButtonArea = Ref<GameObject>(content ? content->ChildAt(3) : nullptr);
    T_ContinueArrowArea = _currMenu ? _currMenu->FindChild("ContinueArrows") : Ref<GameObject>();
}

void StoryCTRL::UpdateStoryUI() {
    GameObject* entries = GO_StoryEnemiesLine.get();
    // Matches and other scenes have no panel, so a call there returns quietly; only in the menu
    // scene is it logged.
    if (!entries) {
        // Only the menu has a story panel to draw.
        if (Engine::Get().ActiveSceneName() == "Main_Scene")
            Log::Error("Story: UpdateStoryUI | Can't get GO_MM_StoryScrollContent from MainUI!..");
        return;
    }
    const int current = CurrentStoryID;
    const int currentChapter = ReturnChapterNumber(current);
    GameObject* markers = GO_StoryStepLine.get();
    // Bounded by the entries as well as by StoryCount, because the map keeps the size of its first
    // build.
    for (int i = 0; i < StoryCount && i < entries->childCount(); ++i) {
        const size_t k = static_cast<size_t>(i);
        GameObject* e = entries->ChildAt(i);
        const bool done = k < Story_Done.size() && Story_Done[k] == "1";
        const Color colour = ProgressionArt::HtmlColour(Story_Color[k]);
        if (auto* card = e->ChildAt(0)->GetComponent<Image>()) card->color = done ? Color(0.45f, 0.45f, 0.45f, 1) : colour;
        if (GameObject* well = e->ChildAt(2))
            if (GameObject* face = well->ChildAt(0))
                if (auto* img = face->GetComponent<Image>()) {
                    img->sprite = BoxerArt::IconFaceFor(Story_EnemyID[k]);
                    img->color = done ? Color(0.33f, 0.33f, 0.33f, 1) : Color::white;
                }
        if (GameObject* reward = e->ChildAt(3)) {
            const int type = Story_RewardType[k];
            const int amount = Story_RewardAmount[k];
            // Coins and diamonds show a small icon left of a number. Other rewards show a larger
            // icon in the centre and no number, even when their amount is above 0.
            const bool currency = type == RewardCode::Coins || type == RewardCode::Diamonds;
            // A negative type hides the reward, and so does a step already won.
            reward->SetActive(!done && type >= 0);
            if (auto* icon = reward->ChildAt(0)->GetComponent<Image>()) {
                icon->sprite = ProgressionArt::RewardIcon(type);
                auto* rt = icon->gameObject()->GetComponent<RectTransform>();
                rt->anchoredPosition = currency ? Vec2{-60, 0} : Vec2{0, 0};
                rt->sizeDelta = currency ? Vec2{64, 64} : Vec2{80, 80};
            }
            // The replay pays twice the authored amounts, which the tables already hold.
            SetText(reward->ChildAt(1), currency && amount > 0 ? std::to_string(amount) : "");
        }
        if (GameObject* tick = e->ChildAt(4)) tick->SetActive(done);
        SetText(e->ChildAt(5), Story_ModeName[k]);
        // Boss marks are read again on each redraw, so the crowns follow when the replay makes
        // each step a boss fight.
        if (markers)
            if (GameObject* crown = markers->ChildAt(i)) crown->SetActive(IsBossStep(i));
    }
    if (GameObject* chapters = GO_StoryChaptersLine.get())
        for (int c = 0; c < chapters->childCount(); ++c)
            if (GameObject* banner = chapters->ChildAt(c))
                if (auto* img = banner->ChildAt(0)->GetComponent<Image>())
                    img->color = c + 1 < currentChapter ? Color(0.25f, 0.25f, 0.25f, 1) : Color::white;
    const std::string label = FightLabel();
    if (GameObject* area = T_FightButtonArea.get()) {
        if (GameObject* button = area->ChildAt(0)) SetText(button->ChildAt(0), label);
        // Past the last step there is no entry to stand under, so the button is hidden.
        if (current > StoryCount - 1) {
            area->SetActive(false);
        } else {
            area->SetActive(true);
            // Only the x position changes; ScrollToFightButton reads it to centre the map.
            if (auto* rt = area->GetComponent<RectTransform>()) rt->anchoredPosition.x = StepX(current);
        }
    }
    if (GameObject* arrows = T_ContinueArrowArea.get())
        for (int side = 0; side < 2; ++side)
            if (GameObject* arrow = arrows->ChildAt(side)) {
                // Both arrows repeat the fight button's label in child 0. Their second text takes
                // the current step's colour, with white used past the end, where the colour table
                // has no entry.
                SetText(arrow->ChildAt(0), label);
                if (GameObject* second = arrow->ChildAt(1))
                    if (auto* t = second->GetComponent<Text>())
                        t->color = current < StoryCount ? ProgressionArt::HtmlColour(Story_Color[static_cast<size_t>(current)])
                                                        : Color::white;
            }
}

void StoryCTRL::Update() {
    // The arrows show while the fight button lies wholly beyond an edge of the visible map.
    GameObject* menu = GO_StoryMenu.get();
    GameObject* area = T_FightButtonArea.get();
    GameObject* arrows = T_ContinueArrowArea.get();
    const bool shown = menu && menu->activeInHierarchy();
    // Each time the panel opens, the map starts on the current fight.
    if (shown && !m_panelShown) StoryPanel::ScrollToFightButton();
    // Stored before the early return so that closing the panel is recorded too; otherwise the next
    // opening would not be noticed and the map would stay where it was left.
    m_panelShown = shown;
    if (!shown) return;
    MapArrows::Follow(MapOf(menu), area, arrows);
}
