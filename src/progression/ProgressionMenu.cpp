/*
 * Connects the main menu to the achievements and daily quests by filling callback slots, so the
 * two sides meet in function objects. InstallProgressionMenu assigns them all in one pass; nothing
 * else happens until a hook is called. The MenuHooks carry requests from the menu to the quests,
 * while the ProgressionHooks carry rewards back to the menu. Each callback looks up the live
 * controller instance when it runs, so installation may come before either controller exists.
 */
#include "progression/ProgressionMenu.h"

#include "match/EndScreen.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuHooks.h"
#include "platform/core/Log.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIKit.h"
#include "progression/Achievements.h"
#include "progression/AchievementsCTRL.h"
#include "progression/DailyQuestPanel.h"
#include "progression/DailyQuestsCTRL.h"
#include "progression/ProgressionHooks.h"

using namespace UIKit;

namespace {
DailyQuestsCTRL* Quests() { return DailyQuestsCTRL::instance; }

// Takes a zero-based index that the caller has already checked. The file's texts, or the built-in
// ones if it gives no entries, are loaded once on the first call and kept as the answer for when
// no AchievementsCTRL exists.
const Achievements::Text& TextOf(int n) {
    static const std::vector<Achievements::Text> fromFile = [] {
        Achievements::TextFile f = Achievements::LoadTexts(Achievements::TextsFile());
        if (f.entries.empty())
            for (int i = 0; i < Achievements::kCount; ++i) f.entries.push_back(Achievements::FallbackText(i));
        return f.entries;
    }();
    if (AchievementsCTRL* a = AchievementsCTRL::instance) return a->Texts()[static_cast<size_t>(n)];
    return fromFile[static_cast<size_t>(n)];
}

// A descendant by name, shown or not.
GameObject* Find(GameObject* root, std::string_view name) {
    // Depth-first search that tests the root itself before its children, so the first match in
    // child order wins. A null root gives nullptr.
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (GameObject* c : root->children())
        if (GameObject* hit = Find(c, name)) return hit;
    return nullptr;
}

// The red "!" dot at the corner of the DAILY QUESTS entry, lit while a reward waits.
GameObject* AddBadge(GameObject* entry) {
    ShapeStyle st;
    st.fill = Color::RGB8(236, 52, 64);
    st.outline = 6;
    st.outlineColor = Color::white;
    st.shadowBlur = 4;
    st.shadowOffset = {0, 4};
    Image* dot = MakeImage(entry, "DailyQuestsNotification", Shapes::Circle(34, st), {1, 1}, {-14, -12}, {76, 76});
    // The dot overlaps the entry's corner, so it must not take taps meant for the button.
    dot->raycastTarget = false;
    Label(dot->gameObject(), "Mark", "!", 50, {0.5f, 0.5f}, {0, 3}, {60, 64}, Color::white, 4);
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}
}  // namespace

void InstallProgressionMenu() {
    MenuHooks::AchievementInfo = [](int number, MenuHooks::AchievementText& out) {
        // Numbers here start at 1: number 1 reads index 0, and 0 or kCount + 1 returns false with
        // the output left untouched.
        if (number < 1 || number > Achievements::kCount) return false;
        const Achievements::Text& t = TextOf(number - 1);
        out.title = t.title;
        out.description = t.description;
        return true;
    };

    // The menu hands over its quest overlay when it wakes: the quests build into its card, and a
    // badge goes onto the DAILY QUESTS entry.
    MenuHooks::GiveDailyQuestsOverlay = [](GameObject* overlay) {
        if (!Quests() || !overlay) return;
        // The search includes inactive children, so a panel already built in a hidden overlay is
        // found and a repeated hand-over does not build a second one.
        if (overlay->GetComponentsInChildren<DailyQuestPanel>(true).empty())
            DailyQuestPanel::BuildIntoMenuOverlay(overlay, [](int n) {
                if (MainUICtrl::instance) MainUICtrl::instance->BTN_CollectDailyQuestReward(n);
            });
        // The entry is looked up from the topmost ancestor, since it need not lie under the
        // overlay.
        GameObject* scene = overlay;
        while (scene->parent()) scene = scene->parent();
        if (GameObject* entry = Find(scene, "button_DailyQuests")) {
            GameObject* badge = Find(entry, "DailyQuestsNotification");
            // A badge left by an earlier hand-over is reused.
            Quests()->NotificationBadge = Ref<GameObject>(badge ? badge : AddBadge(entry));
        } else {
            Log::Error("VESK| The menu has no DAILY QUESTS entry for the quests' badge");
        }
        Quests()->SetMenuPanel(overlay);
    };
    MenuHooks::OpenDailyQuests = [] {
        MainUICtrl* m = MainUICtrl::instance;
        if (!m || !Quests()) return;
        // The quests are checked before the overlay opens.
        Quests()->CheckAllDQ();
        m->OpenOverlay(Quests()->MM_DailyQuests);
    };
    MenuHooks::CheckAllDQ = [] {
        if (Quests()) Quests()->CheckAllDQ();
    };
    MenuHooks::ShowOrHideNotification = [] {
        if (Quests()) Quests()->ShowOrHideNotification();
    };
    MenuHooks::CollectDailyQuestsReward = [](int n) {
        if (Quests()) Quests()->CollectDailyQuestsReward(n);
    };
    // A quest's reward in the menu: the prize overlay announces it and the balance (saved) takes it.
    ProgressionHooks::MenuAddCoins = [](int amount) {
        // False tells the caller that no menu was there to take the reward.
        if (!MainUICtrl::instance) return false;
        MainUICtrl::instance->AddCoins(amount, true);
        return true;
    };
    ProgressionHooks::MenuAddDiamonds = [](int amount) {
        if (!MainUICtrl::instance) return false;
        MainUICtrl::instance->AddDiamonds(amount, true);
        return true;
    };
    ProgressionHooks::MenuOpenFreeLootBox = [](int kind) {
        if (!MainUICtrl::instance || !MenuHooks::OpenFreeLootBox) return false;
        MenuHooks::OpenFreeLootBox(kind);
        return true;
    };

    MenuHooks::OpenPages()["DailyQuests"] = [](MainUICtrl& menu) {
        menu.BTN_DailyQuests();
        if (!EndScreen::autoClaim || !Quests()) return;
        // Quests are numbered from 1. If 2 and 4 are claimable, they are collected in that order.
        for (int n = 1; n <= 4; ++n)
            if (Quests()->Claimable(n)) menu.BTN_CollectDailyQuestReward(n);
    };
}
