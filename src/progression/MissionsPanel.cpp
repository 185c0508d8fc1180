/*
 * Builds the missions panel and redraws it from the controller's current set. BuildInto creates
 * the widgets, hands references to the controller and asks for a first draw; after that,
 * UpdateMissionsUI is the single place that brings the panel into line with the data. It reaches
 * most widgets by child index, so the order in which Card and BuildInto create them must match
 * what it reads. Clicks leave through two function pointers set by SetActions.
 */
#include "progression/MissionsPanel.h"

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIKit.h"
#include "progression/MissionsCTRL.h"
#include "progression/ProgressionArt.h"

using namespace UIKit;

namespace {
// Shared by all panels and read at the moment of a click, so SetActions may run before or after
// the build. While they are null, clicks do nothing.
void (*g_selected)(int) = nullptr;
void (*g_lootBox)() = nullptr;

void SetText(GameObject* o, const std::string& s) {
    if (!o) return;
    if (auto* t = o->GetComponent<Text>()) t->SetText(s);
}

// One card: 0 back, 1 number, 2 face well (0 face), 3 description, 4 mode, 5 reward (0 icon,
// 1 amount), 6 done mark.
GameObject* Card(GameObject* content, int slot) {
    GameObject* card = Element(content, "Mission" + std::to_string(slot), {0.5f, 0.5f}, {0, 0}, {470, 600});
    Image* back = MakeImage(card, "Back", PanelSprite(Color::white, Palette::Navy), {0.5f, 0.5f}, {0, 0}, {470, 600});
    back->type = ImageType::Sliced;
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(back);
    // The slot is captured by value, so each card keeps reporting its own number, 0 to 4, after
    // the building loop has ended. This is the place in the set, not the mission id.
    button->onClick.AddListener([slot] {
        if (g_selected) g_selected(slot);
    });
    Label(card, "Number", "Mission #" + std::to_string(slot + 1), 46, {0.5f, 1}, {0, -48}, {430, 60}, Color::white, 5);
    GameObject* well = Panel(card, "Well", {0.5f, 1}, {0, -190}, {190, 190}, Palette::Navy, Palette::Navy);
    MakeImage(well, "Face", Sprite{}, {0.5f, 0.5f}, {0, 0}, {176, 176})->preserveAspect = true;
    Label(card, "Description", "", 40, {0.5f, 0.5f}, {0, -50}, {420, 110}, Color::white, 5);
    Label(card, "Mode", "", 30, {0.5f, 0.5f}, {0, -130}, {420, 40}, Palette::Yellow, 4);
    GameObject* reward = Element(card, "Reward", {0.5f, 0}, {0, 64}, {300, 80});
    MakeImage(reward, "Icon", CoinSprite(), {0.5f, 0.5f}, {-70, 0}, {70, 70});
    Label(reward, "Amount", "0", 56, {0.5f, 0.5f}, {36, 2}, {170, 70}, Palette::Yellow, 6, TextAnchor::MiddleLeft);
    GameObject* done = Element(card, "Done", {0.5f, 0}, {0, 64}, {300, 90});
    MakeImage(done, "Tick", ProgressionArt::TickIcon(), {0.5f, 0.5f}, {-90, 0}, {84, 84});
    Label(done, "Text", "DONE", 56, {0.5f, 0.5f}, {40, 2}, {200, 70}, Palette::Green, 6);
    // The done mark sits in the same spot as the reward, so only one of them may show;
    // UpdateMissionsUI switches them as a pair.
    done->SetActive(false);
    return card;
}
}  // namespace

namespace MissionsPanel {

void SetActions(void (*missionSelected)(int), void (*lootBox)()) {
    g_selected = missionSelected;
    g_lootBox = lootBox;
}

GameObject* Build(GameObject* parent) {
    GameObject* menu = Element(parent, "MissionsMenu", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    RectOf(menu)->Stretch();
    Label(menu, "Title", "MISSIONS", 92, {0.5f, 1}, {0, -100}, {720, 130}, Palette::Yellow, 9);
    BuildInto(menu);
    // Hidden only after it has been filled, so the caller has to show it.
    menu->SetActive(false);
    return menu;
}

void BuildInto(GameObject* menu) {
    // The scroll view serves as the sign that this menu is already filled. A second call would
    // otherwise add a second set of widgets; it also leaves the controller's references alone.
    if (!menu || menu->FindChild("MM_horizontalScroll")) return;
    MissionsCTRL* missions = MissionsCTRL::instance;
    if (Ref<GameObject> soon = menu->FindChild("ComingSoon")) soon->SetActive(false);
    // The set's progress, or its epic box.
    GameObject* progress = Element(menu, "Progress", {0.5f, 1}, {0, -205}, {760, 90});
    // Must be created before the box button: UpdateMissionsUI takes child 0 of "Progress" as the
    // bar and child 1 as the box.
    GameObject* bar = ProgressBar(progress, "Bar", {0.5f, 0.5f}, {0, 0}, {720, 72}, missions ? missions->LigthRedColor : Palette::Red, 0);
    SetText(bar->ChildAt(1), "0/5");
    Button* box = MakeButton(progress, "BTN_GetMissionsRewardLootBox", "OPEN YOUR EPIC BOX!", {0.5f, 0.5f}, {0, -10},
                             {640, 120}, Palette::Purple, 44);
    if (GameObject* l = box->gameObject()->ChildAt(0)) RectOf(l)->Stretch(120, 10, 16, 10);
    MakeImage(box->gameObject(), "Box", ProgressionArt::EpicBoxIcon(), {0, 0.5f}, {70, 6}, {120, 120})->raycastTarget = false;
    box->onClick.AddListener([] {
        if (g_lootBox) g_lootBox();
    });
    box->gameObject()->SetActive(false);
    // The countdown to the next set.
    Text* timer = Label(menu, "Timer", "", 44, {0.5f, 1}, {0, -292}, {1000, 60}, Color::white, 5);
    // A dark backdrop behind the cards keeps them readable over the stage.
    Image* backdrop = MakeImage(menu, "CardsBackdrop", PanelSprite(Color::RGB8(16, 12, 44, 235), Color::RGB8(16, 12, 44, 235)),
                                {0.5f, 0.5f}, {0, -150}, {1880, 680});
    backdrop->type = ImageType::Sliced;
    RectOf(backdrop->gameObject())->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors span the menu, so -40 makes the backdrop 40 narrower than it, 20 on each side:
    // 1880 in a menu 1920 wide.
    RectOf(backdrop->gameObject())->sizeDelta = {-40, 680};
    // The five cards.
    ScrollRect* sr = ScrollView(menu, "MM_horizontalScroll", {0.5f, 0.5f}, {0, -150}, {1920, 640}, true, true);
    RectOf(sr->gameObject())->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectOf(sr->gameObject())->sizeDelta = {0, 640};
    // One page is the card width of 470 plus 50, so the two numbers should change together.
    sr->pageSize = 520;
    // The id may exceed the five cards on show: 7 opens on the last card, page 4.
    sr->startingPage = missions ? std::clamp(missions->LastUnlockedMissionID, 0, MissionsCTRL::kSlots - 1) : 0;
    for (int k = 0; k < MissionsCTRL::kSlots; ++k) Card(sr->content->gameObject(), k);
    sr->onPageChanged.AddListener([](int) {
        if (MissionsCTRL::instance) MissionsCTRL::instance->Missions_OnScrollSelectionChanged();
    });
    // Shown when there is no set to offer.
    Text* empty = Label(menu, "EmptyNote", "No missions could be loaded.", 60, {0.5f, 0.5f}, {0, -150}, {1400, 200},
                        Color::white, 6);
    empty->gameObject()->SetActive(false);

    // Comes last because UpdateMissionsUI looks up the progress row, the note and the cards, which
    // must exist by then. Without a controller the panel keeps its placeholder texts.
    if (missions) {
        missions->MissionsTempMenu = Ref<GameObject>(menu);
        missions->MM_horizontalScroll = Ref<GameObject>(sr->gameObject());
        missions->MM_Scroll_Content = Ref<GameObject>(sr->content->gameObject());
        missions->m_TimerText = Ref<Text>(timer);
        missions->UpdateMissionsUI();
    }
}

}  // namespace MissionsPanel

// ------------------------------------------------------------------------------- MissionsCTRL drawing

void MissionsCTRL::UpdateMissionsUI() {
    GameObject* menu = MissionsTempMenu.get();
    // With no panel there is nothing to draw, so the controller can call this after any change
    // without checking first.
    if (!menu) return;
    const int n = DoneCount();
    Ref<GameObject> progressRef = menu->FindChild("Progress");
    GameObject* progress = progressRef.get();
    GameObject* bar = progress ? progress->ChildAt(0) : nullptr;
    GameObject* box = progress ? progress->ChildAt(1) : nullptr;
    if (bar) {
        // The bar and box are first put back to their plain state, so a new set also clears the
        // dark "CLAIMED" look of the previous one. Three done missions give a fill of 0.6 and
        // "3/5".
        bar->SetActive(true);
        if (Image* fill = BarFill(bar)) {
            fill->sprite = BarFillSprite(LigthRedColor);
            fill->fillAmount = static_cast<float>(n) / 5.0f;
        }
        SetText(bar->ChildAt(1), std::to_string(n) + "/" + std::to_string(5));
    }
    if (box) box->SetActive(false);
    // With all five done, the box button replaces the bar until the loot box is claimed; then the
    // bar returns, dark and marked "CLAIMED".
    if (n >= 5) {
        if (Missions_Temp_LootBox_Claimed == 0) {
            if (bar) bar->SetActive(false);
            if (box) box->SetActive(true);
        } else if (bar) {
            SetText(bar->ChildAt(1), "CLAIMED");
            if (Image* fill = BarFill(bar)) fill->sprite = BarFillSprite(DarkRedColor);
        }
    }
    GameObject* content = MM_Scroll_Content.get();
    GameObject* scroll = MM_horizontalScroll.get();
    if (scroll) scroll->SetActive(m_haveSet);
    if (progress) progress->SetActive(m_haveSet);
    if (Ref<GameObject> empty = menu->FindChild("EmptyNote")) {
        empty->SetActive(!m_haveSet);
        // Tells an empty catalogue apart from one that holds missions but too few to draw five.
        SetText(empty.get(), Missions_Desc.empty() ? "No missions could be loaded." : "Not enough missions for a set.");
    }
    if (!content) return;
    // Also bounded by the child count, so content with fewer cards than slots is drawn as far as
    // it goes.
    for (int k = 0; k < kSlots && k < content->childCount(); ++k) {
        GameObject* card = content->ChildAt(k);
        const bool done = Missions_Temp_Done[static_cast<size_t>(k)] != 0;
        if (auto* back = card->ChildAt(0)->GetComponent<Image>()) back->color = done ? DarkRedColor : LigthRedColor;
        if (GameObject* well = card->ChildAt(2))
            if (GameObject* face = well->ChildAt(0))
                if (auto* img = face->GetComponent<Image>()) img->sprite = BoxerArt::IconFaceFor(Missions_Temp_EnemyID[static_cast<size_t>(k)]);
        SetText(card->ChildAt(3), Missions_Temp_Desc[static_cast<size_t>(k)]);
        SetText(card->ChildAt(4), Missions_Temp_ModeName[static_cast<size_t>(k)]);
        if (GameObject* reward = card->ChildAt(5)) {
            // A won mission swaps its reward for the done mark set below. The icon and amount are
            // filled in even while hidden, so they are right when a new set shows them again.
            reward->SetActive(!done);
            if (auto* icon = reward->ChildAt(0)->GetComponent<Image>())
                icon->sprite = ProgressionArt::RewardIcon(Missions_Temp_RewardType[static_cast<size_t>(k)]);
            SetText(reward->ChildAt(1), std::to_string(Missions_Temp_RewardAmount[static_cast<size_t>(k)]));
        }
        if (GameObject* mark = card->ChildAt(6)) mark->SetActive(done);
    }
}
