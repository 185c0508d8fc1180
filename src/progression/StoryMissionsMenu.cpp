/*
 * Connects the main menu to the story and missions controllers by filling the function slots of
 * MenuHooks. Each hook looks up its controller when called, so hooks may be installed before the
 * controllers exist; until then those that depend on one do nothing or answer false or null.
 * Presses travel the other way: the panels receive callbacks that call MainUICtrl, which is
 * likewise looked up at the moment of the press.
 */
#include "progression/StoryMissionsMenu.h"

#include "menus/MainUICtrl.h"
#include "menus/MenuHooks.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIKit.h"
#include "progression/ProgressionArt.h"
#include "save/GameData.h"
#include <algorithm>
#include "progression/MissionsCTRL.h"
#include "progression/MissionsPanel.h"
#include "progression/StoryCTRL.h"
#include "progression/StoryPanel.h"

namespace {
StoryCTRL* Story() { return StoryCTRL::instance; }
MissionsCTRL* Missions() { return MissionsCTRL::instance; }

// In the boss replay the home menu's story entry wears its replay look: an orange face, a
// "BOSS REPLAY" badge and the crown for its icon.
void ApplyReplayLook() {
    MainUICtrl* m = MainUICtrl::instance;
    GameData* gd = GameData::instance;
    GameObject* button = m ? m->button_StoryMode.get() : nullptr;
    // Applies the look only once the record carries the replay flag. Nothing here restores the
    // normal look.
    if (!button || !gd || !gd->CurrSaveData || !gd->CurrSaveData->StoryAllBosses) return;
    if (auto* img = button->GetComponent<Image>()) img->color = Color(0.90588236f, 0.42352942f, 0.1882353f, 1);
    if (Ref<GameObject> icon = button->FindChild("Icon"))
        if (auto* img = icon->GetComponent<Image>()) img->sprite = ProgressionArt::CrownIcon();
    // This runs on each story refresh, so the child's name is checked to keep badges from piling
    // up on the button.
    if (!button->FindChild("ReplayBadge")) {
        Image* badge = UIKit::MakeImage(button, "ReplayBadge", UIKit::PillSprite(UIKit::Palette::Purple), {1, 1}, {-90, -2},
                                        {220, 56});
        badge->type = ImageType::Sliced;
        // The badge overlaps the button, so it must not take the pointer input meant for it.
        badge->raycastTarget = false;
        badge->gameObject()->SetLocalRotation(-6);
        UIKit::Label(badge->gameObject(), "Text", "BOSS REPLAY", 30, {0.5f, 0.5f}, {0, 2}, {200, 48}, Color::white, 4);
    }
}
}  // namespace

namespace StoryMissionsMenu {

void InstallMenuHooks() {
    // The story panel, its fight button and the next opponent.
    MenuHooks::SetStoryMenuGO = [](GameObject* panel) {
        if (StoryCTRL* s = Story()) s->SetStoryMenuGO(panel);
    };
    MenuHooks::UpdateStoryUI = [] {
        // The redraw depends on the controller, but the replay look reads the save record, so it
        // is applied even when no controller exists.
        if (StoryCTRL* s = Story()) s->UpdateStoryUI();
        ApplyReplayLook();
    };
    MenuHooks::StoryFightButtonArea = []() -> GameObject* { return Story() ? Story()->T_FightButtonArea.get() : nullptr; };
    // Returns false and leaves enemyId untouched when there is no opponent to give. The step is
    // checked against the table's own size because that table is empty when the story could not be
    // built.
    MenuHooks::StoryEnemyId = [](int& enemyId) {
        StoryCTRL* s = Story();
        if (!s || s->CurrentStoryID < 0 || s->CurrentStoryID >= static_cast<int>(s->Story_EnemyID.size())) return false;
        enemyId = s->Story_EnemyID[static_cast<size_t>(s->CurrentStoryID)];
        return true;
    };
    // SetFightAction takes a plain function pointer, so the lambda can capture nothing and finds
    // the menu through its instance.
    StoryPanel::SetFightAction([] {
        if (MainUICtrl::instance) MainUICtrl::instance->BTN_StoryFIGHTPressed();
    });

    // The missions panel, its set and timer, the slots and their opponents.
    MenuHooks::GiveMissionsPanel = [](GameObject* panel) { MissionsPanel::BuildInto(panel); };
    MenuHooks::GetMissionsDATA = [] {
        if (MissionsCTRL* m = Missions()) m->GetMissionsDATA();
    };
    MenuHooks::UpdateMissionsUI = [] {
        if (MissionsCTRL* m = Missions()) m->UpdateMissionsUI();
    };
    MenuHooks::MissionsCheckHoursPassed = [] {
        if (MissionsCTRL* m = Missions()) m->CheckHoursPassed();
    };
    MenuHooks::StartMissionsScroll = [] {
        MissionsCTRL* m = Missions();
        GameObject* scroll = m ? m->MM_horizontalScroll.get() : nullptr;
        // The last unlocked mission may lie outside the slots, so it is clamped to a page from 0
        // to kSlots - 1. A missing controller, scroll object or ScrollRect skips the move.
        if (auto* sr = scroll ? scroll->GetComponent<ScrollRect>() : nullptr)
            sr->GoToPage(std::clamp(m->LastUnlockedMissionID, 0, MissionsCTRL::kSlots - 1), false);
    };
    MenuHooks::Missions_OnScrollSelectionChanged = [] {
        if (MissionsCTRL* m = Missions()) m->Missions_OnScrollSelectionChanged();
    };
    MenuHooks::MissionSlotDone = [](int slot) {
        MissionsCTRL* m = Missions();
        // The slot is checked before it is used as an index; one out of range counts as not done.
        return m && slot >= 0 && slot < MissionsCTRL::kSlots && m->Missions_Temp_Done[static_cast<size_t>(slot)] > 0;
    };
    MenuHooks::SelectMissionSlot = [](int slot) {
        MissionsCTRL* m = Missions();
        if (!m || slot < 0 || slot >= MissionsCTRL::kSlots) return;
        // The slot and the mission id it holds must change together: MissionEnemyId finds the
        // opponent by slot, while the report gives the id. A slot out of range leaves the earlier
        // selection in place.
        m->CurrentTempMissionID = slot;
        m->CurrentMissionID = m->Missions_Temp_IDs[static_cast<size_t>(slot)];
    };
    MenuHooks::MissionEnemyId = [](int& enemyId) {
        MissionsCTRL* m = Missions();
        // The opponent is that of the slot chosen last, so SelectMissionSlot has to come first.
        // Without a mission set the answer is false and enemyId is unchanged.
        if (!m || !m->HasSet() || m->CurrentTempMissionID < 0 || m->CurrentTempMissionID >= MissionsCTRL::kSlots) return false;
        enemyId = m->Missions_Temp_EnemyID[static_cast<size_t>(m->CurrentTempMissionID)];
        return true;
    };
    MissionsPanel::SetActions(
        [](int slot) {
            if (MainUICtrl::instance) MainUICtrl::instance->BTN_MissionSelected(slot);
        },
        [] {
            if (MainUICtrl::instance) MainUICtrl::instance->BTN_GetMissionsRewardLootBox();
        });

    // --open Story|Missions opens the panel as its entry button would.
    auto& pages = MenuHooks::OpenPages();
    pages["Story"] = [](MainUICtrl& m) { m.BTN_Story(); };
    pages["Missions"] = [](MainUICtrl& m) { m.BTN_Missions(); };
}

}  // namespace StoryMissionsMenu
