// The menu's navigation and back key, Play into the arena, and the report's menu fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/RunReport.h"
#include "match/MatchHooks.h"
#include "menus/MenuFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
using GM = GameController::GameMode;
using MainUICtrlTest = MenuFixture;
using Names = std::vector<std::string>;

// One stop of a walk through the menu: act makes the move on the page the previous stop left, and
// the other fields are what must hold afterwards. The stops depend on their order, so moving or
// removing one changes the starting page of those behind it.
struct Step {
    const char* what;
    std::function<void(MainUICtrl&)> act;
    MainUICtrl::MenuStates state;
    Names panels;
    float cameraY;
    // The progression flag that must be set afterwards (nullptr: none of the four).
    bool GameData::*flag;
};

// Visits the four flags through pointers to members, and each must be set exactly when it is the
// one passed in. With nullptr no comparison matches, so all four must be clear; a second flag left
// on fails as surely as a missing one.
void ExpectFlags(GameData& d, bool GameData::*flag) {
    for (bool GameData::*f : {&GameData::itIsStory, &GameData::itIsMissions, &GameData::itIsNetLeagues, &GameData::itIsOldLeagues})
        EXPECT_EQ(d.*f, f == flag) << "flags";
}

TEST_F(MainUICtrlTest, NavigationAndBackFollowTheTables) {
    OpenMenu();
    using S = MainUICtrl::MenuStates;
    // Set before the first stop so the table can show who clears it: opening the mode cards leaves
    // it on, picking the real card turns it off.
    Data().itIsOldLeagues = true;  // left over from a ladder visit
    // Back has no fixed target. From the boxer page it returns to the cards, the story or the
    // missions, whichever led there, so each of these ways in is walked forth and back.
    const Step walk[] = {
        {"quick match", [](MainUICtrl& m) { m.BTN_QuickMatch(); }, S::ModeSelect, {"ModeSelectMenu"}, 23, &GameData::itIsOldLeagues},
        {"real card", [](MainUICtrl& m) { m.BTN_SelectMode(GM::RealMode); }, S::BoxerSelect, {"BoxerMenu"}, 4.4f, nullptr},
        {"back to the cards", [](MainUICtrl& m) { m.BTN_Home(); }, S::ModeSelect, {"ModeSelectMenu"}, 23, nullptr},
        {"leagues card", [](MainUICtrl& m) { m.BTN_OpenLeagues(); }, S::ModeSelect, {"ModeSelectMenu", "LeaguesMenu"}, 23, nullptr},
        {"back closes the ladder", [](MainUICtrl& m) { m.BTN_Home(); }, S::ModeSelect, {"ModeSelectMenu"}, 23, nullptr},
        {"ladder fight", [](MainUICtrl& m) {
             // Both presses fall into one stop, with no frame between them. The flag they leave on
             // outlives the way back to the cards and is cleared only by the next step home.
             m.BTN_OpenLeagues();
             m.BTN_LeaguesFIGHTPressed();
         }, S::BoxerSelect, {"BoxerMenu"}, 4.4f, &GameData::itIsOldLeagues},
        {"back from the ladder's boxers", [](MainUICtrl& m) { m.BTN_Home(); }, S::ModeSelect, {"ModeSelectMenu"}, 23, &GameData::itIsOldLeagues},
        {"home", [](MainUICtrl& m) { m.BTN_Home(); }, S::HomeMenuSelect, {"HomeMenu"}, 23, nullptr},
        {"story", [](MainUICtrl& m) { m.BTN_Story(); }, S::StorySelect, {"StoryMenu"}, 23, nullptr},
        {"story fight", [](MainUICtrl& m) { m.BTN_StoryFIGHTPressed(); }, S::BoxerSelect, {"BoxerMenu"}, 4.4f, &GameData::itIsStory},
        {"back to the story", [](MainUICtrl& m) { m.BTN_Home(); }, S::StorySelect, {"StoryMenu"}, 23, nullptr},
        {"story home", [](MainUICtrl& m) { m.BTN_Home(); }, S::HomeMenuSelect, {"HomeMenu"}, 23, nullptr},
        {"missions", [](MainUICtrl& m) { m.BTN_Missions(); }, S::MissionsSelect, {"MissionsMenu"}, 23, nullptr},
        {"mission 2", [](MainUICtrl& m) { m.BTN_MissionSelected(2); }, S::BoxerSelect, {"BoxerMenu"}, 4.4f, &GameData::itIsMissions},
        {"back to the missions", [](MainUICtrl& m) { m.BTN_Home(); }, S::MissionsSelect, {"MissionsMenu"}, 23, nullptr},
        {"missions home", [](MainUICtrl& m) { m.BTN_Home(); }, S::HomeMenuSelect, {"HomeMenu"}, 23, nullptr},
        {"tournaments", [](MainUICtrl& m) { m.BTN_NetLeagues(); }, S::NetLeagues, {"NetLeaguesMenu"}, 23, nullptr},
        {"tournaments home", [](MainUICtrl& m) { m.BTN_Home(); }, S::HomeMenuSelect, {"HomeMenu"}, 23, nullptr},
    };
    for (const Step& s : walk) {
        SCOPED_TRACE(s.what);
        s.act(*menu);
        Frame();
        // Compared by name so that a failure prints the states as words.
        EXPECT_EQ(MainUICtrl::StateName(menu->_MenuState), std::string(MainUICtrl::StateName(s.state)));
        // Reading the panels also runs 0.4 seconds, which lets the page just left finish hiding
        // before the lists are compared.
        Names got = Panels();
        Names want = s.panels;
        // Sorted on both sides because the order of the panels is no part of the table.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_FLOAT_EQ(menu->CameraTargetPosition.y, s.cameraY);
        // The zoom goes with the height: 20 at the usual 23, and 15 at the boxer page's 4.4.
        EXPECT_FLOAT_EQ(menu->CameraZoomSize, s.cameraY == 23 ? 20.0f : 15.0f);
        ExpectFlags(Data(), s.flag);
    }
    // Chosen at the second stop; the ladder, story and mission fights that follow must leave the
    // walk on this mode too.
    EXPECT_EQ(GameController::instance->_GameMode, GM::RealMode);
    // The camera has glided home.
    EXPECT_NEAR(Camera::main()->Position().y, 23, 0.05);
}

// BTN_Home stands for the back key. One press closes one overlay, and the page changes only when
// no open overlay is left to take the press.
TEST_F(MainUICtrlTest, BackClosesTheTopmostOverlayFirst) {
    OpenMenu();
    menu->BTN_QuickMatch();
    RunSeconds(0.5f);
    // The prize overlay's button is pressed, whatever else is open; the page stays.
    menu->BTN_Achievements();
    // Opens the prize overlay while the achievements are still open, so the next press has two
    // candidates.
    menu->AddCoins(250, true);
    Frame();
    Back();
    RunSeconds(0.5f);
    EXPECT_FALSE(Active(menu->YouGotPrizeUIOverlay));
    EXPECT_TRUE(Active(menu->AchievmentsOverlay));
    EXPECT_EQ(menu->_MenuState, State::ModeSelect);
    // Of two overlays, the one drawn higher closes, whichever opened last.
    menu->BTN_Shop();
    Frame();
    Back();
    RunSeconds(0.5f);
    EXPECT_TRUE(Active(menu->ShopOverlay));
    EXPECT_FALSE(Active(menu->AchievmentsOverlay));
    // Two quick presses: the shop, then the page (the fading shop is already closed).
    Back();
    // Only the single frame inside Back lies between the presses, so the shop is still fading
    // here. If it still counted as open, it would swallow this press and the page would stay on
    // the mode cards.
    Back();
    EXPECT_EQ(menu->_MenuState, State::HomeMenuSelect);
    RunSeconds(0.5f);
    EXPECT_FALSE(Active(menu->ShopOverlay));
}

TEST_F(MainUICtrlTest, BackWaitsForTutorialsAndTheCurtainAndAsksInATournament) {
    OpenMenu();
    menu->BTN_QuickMatch();
    bool tutorial = true;
    // The hook holds a reference to the local, so changing the variable below changes its answer
    // without installing it again. The fixture clears the hook in TearDown, before another test
    // can call it.
    MenuHooks::ItIsTutorial = [&] { return tutorial; };
    Back();
    EXPECT_EQ(menu->_MenuState, State::ModeSelect) << "a tutorial runs";
    tutorial = false;
    // Set by hand in place of a real scene change, and cleared again below because the later
    // presses must get through.
    menu->changingScene = true;
    Back();
    EXPECT_EQ(menu->_MenuState, State::ModeSelect) << "the curtain is closing";
    menu->changingScene = false;

    // A tournament's boxer selection asks first; only leaving goes back.
    Back();
    // Grants the entry at once, so the selection goes straight to the boxer page without a
    // refusal.
    MenuHooks::EntryToLeague = [](int) { return true; };
    menu->BTN_NetLeagues();
    menu->BTN_NetLeaguesSelect(1);
    ASSERT_EQ(menu->_MenuState, State::BoxerSelect);
    // The question already names the tournament when the boxer page opens, before back has been
    // pressed.
    EXPECT_EQ(menu->LeaveLeagueQuestion->text(), "Crazy LEAGUE?");
    Back();
    EXPECT_EQ(menu->_MenuState, State::BoxerSelect);
    ASSERT_TRUE(Active(menu->OverlayNetLeaguesMSG));
    // Two panes share this overlay: child 1 explains the missing coins, child 2 asks about
    // leaving. Showing one must hide the other.
    EXPECT_FALSE(menu->OverlayNetLeaguesMSG->ChildAt(1)->activeSelf());
    EXPECT_TRUE(menu->OverlayNetLeaguesMSG->ChildAt(2)->activeSelf());
    // While the question is open the camera still aims at the boxer page; nothing has moved back
    // yet.
    EXPECT_FLOAT_EQ(menu->CameraTargetPosition.y, 4.4f);
    Click("button_NetLeagueLeave");
    EXPECT_EQ(menu->_MenuState, State::NetLeagues);
    EXPECT_FALSE(Data().itIsNetLeagues);
}

// Refusals are counted in CurrEntryFeeErrors. The first two shake the fee badge and buzz, the
// third opens the message and starts the count again, so four tries read bzz, bzz, message, bzz
// and leave the count at 1.
TEST_F(MainUICtrlTest, EntryFailuresShakeTwiceThenExplain) {
    OpenMenu();
    menu->BTN_NetLeagues();
    bool covered = false;
    // Reads the local by reference: refused while it is false, let in once it is set near the end.
    MenuHooks::EntryToLeague = [&](int) { return covered; };
    GameObject* badge = GameObject::Create("Fee");
    int shakes = 0;
    auto* anim = badge->AddComponent<Animator>();
    (void)anim;
    MenuHooks::FeeBadge = [&](int) {
        ++shakes;
        return badge;
    };
    // Taken from its bank slot rather than written out, so the test follows whatever name the
    // placeholder clip carries.
    const std::string bzzClip = Clip("AC_SFXs", 18);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // Without this the first try's buzz would still be on record and would be found again in
        // the later ones.
        Audio::ClearRecorded();
        menu->BTN_NetLeaguesSelect(0);
        Frame();
        const bool message = Active(menu->OverlayNetLeaguesMSG);
        // The message is looked at first, so a try that opened it counts as such whatever sounded.
        // A question mark means that neither happened.
        seen.push_back(message ? "message" : (PlayedClip(bzzClip) ? "bzz" : "?"));
        if (message) {
            EXPECT_TRUE(menu->OverlayNetLeaguesMSG->ChildAt(1)->activeSelf()) << "the coins pane";
            EXPECT_FALSE(menu->OverlayNetLeaguesMSG->ChildAt(2)->activeSelf());
            // Closed with time to finish hiding; otherwise the fourth try would still see this
            // message and be noted as a second one.
            menu->CloseOverlay(menu->OverlayNetLeaguesMSG);
            RunSeconds(0.4f);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"bzz", "bzz", "message", "bzz"}));
    // The badge is asked for on tries 1, 2 and 4, and not on the one that shows the message.
    EXPECT_EQ(shakes, 3);
    EXPECT_EQ(menu->_MenuState, State::NetLeagues);
    covered = true;
    menu->BTN_NetLeaguesSelect(0);
    EXPECT_EQ(menu->_MenuState, State::BoxerSelect);
    // The 1 comes from the fourth try, so another refusal would count as the second in a row.
    EXPECT_EQ(menu->CurrEntryFeeErrors, 1) << "a success does not reset the count";
}

TEST_F(MainUICtrlTest, PlayPicksTheOpponentByProgressionAndLoadsTheArenaOnce) {
    struct Case {
        const char* name;
        bool GameData::*flag;
        // The id RightBoxerId must hold after Play.
        int expected;  // -1: a random draw
    };
    const Case cases[] = {
        {"ladder before story", &GameData::itIsOldLeagues, 11},
        {"story", &GameData::itIsStory, 12},
        {"mission", &GameData::itIsMissions, 13},
        {"tournament", &GameData::itIsNetLeagues, 14},
        {"quick match", nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu();
        // Each hook answers with an id of its own, so the opponent tells which one was used. The
        // comma expression writes the id through the reference and then returns true.
        MenuHooks::LeaguesEnemyId = [](int& id) { return id = 11, true; };
        MenuHooks::StoryEnemyId = [](int& id) { return id = 12, true; };
        MenuHooks::MissionEnemyId = [](int& id) { return id = 13, true; };
        MenuHooks::NetLeagueEnemyId = [](int, int& id) { return id = 14, true; };
        Record().LastSelectedBoxer = 2;  // an owned boxer: a locked one is never played
        menu->SetLastSelectedBoxer(2);
        menu->AddBoxersToScroll();
        if (c.flag) {
            // Clears the other progressions first, so that the one under test decides alone.
            Data().itIsStory = Data().itIsMissions = Data().itIsNetLeagues = false;
            Data().*c.flag = true;
            // Both flags are on in the ladder's case, and the 11 then proves that the ladder is
            // asked before the story, which would have given 12.
            if (c.flag == &GameData::itIsOldLeagues) Data().itIsStory = true;
        }
        menu->BTN_Play();
        const int right = Data().RightBoxerId;
        // In the quick match a second draw could replace the opponent, so the id noted after the
        // first press must still stand. The count of arena loads below checks the same for the
        // scene.
        menu->BTN_Play();  // pressed again while the curtain closes
        EXPECT_EQ(Data().RightBoxerId, right);
        EXPECT_EQ(Data().LeftBoxerId, 2);
        // A draw has no fixed result; what can be checked is that the player does not meet the
        // boxer he plays, here 2.
        if (c.expected >= 0) EXPECT_EQ(right, c.expected);
        else EXPECT_NE(right, 2);
        EXPECT_TRUE(Data().FirstTimeKnockouted);
        // Time for the curtain to close and the arena to load.
        RunSeconds(3);
        EXPECT_EQ(Engine::Get().ActiveSceneName(), "Arena_Scene");
        const auto& loaded = Engine::Get().ScenesLoaded();
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "Arena_Scene"), 1);
        Restart();
    }
}

TEST_F(MainUICtrlTest, PlayFallsBackToADrawAndKeepsTheLastBoxerForALockedPage) {
    OpenMenu();
    // A story step outside its enemy table: logged, and a random opponent instead.
    MenuHooks::StoryEnemyId = [](int&) { return false; };
    Data().itIsStory = true;
    // Boxer 5 is locked while 2 is the last one selected, so the page on show and the boxer to
    // play differ.
    Record().Boxers_Locked_IDs = {5};
    menu->SetLastSelectedBoxer(2);
    menu->GoToBoxerPage(5);
    EXPECT_FALSE(menu->Choose_Play_BTN->GetComponent<Button>()->interactable);
    // Drops the lines of the menu start, so the search below finds only what Play logs.
    Log::ClearRecent();
    // Calls the handler directly although its button is disabled, which shows that the handler
    // itself falls back to boxer 2.
    menu->BTN_Play();
    EXPECT_EQ(Data().LeftBoxerId, 2) << "a locked boxer is not played";
    EXPECT_NE(Data().RightBoxerId, 2);
    EXPECT_GE(Data().RightBoxerId, 0);
    bool logged = false;
    for (const auto& line : Log::Recent()) logged |= line.find("VESK| The story has no opponent") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(MainUICtrlTest, BoxerIdsWrapAtBothEnds) {
    OpenMenu();
    const int last = static_cast<int>(menu->AllBoxers.size()) - 1;
    ASSERT_GE(last, 1);
    // One past the end gives the first boxer, -1 gives the last, and an id within the range stays
    // as it is.
    for (auto [given, expected] : {std::pair{last + 1, 0}, std::pair{-1, last}, std::pair{2, 2}}) {
        menu->SetleftBoxerID(given);
        EXPECT_EQ(menu->leftBoxerID(), expected) << given;
    }
    // Five past the last also ends at boxer 0, so this is no remainder: with ten boxers the id 14
    // gives 0 and not 4.
    menu->SetLastSelectedBoxer(last + 5);
    menu->AddBoxersToScroll();
    menu->BTN_Play();
    EXPECT_EQ(Data().LeftBoxerId, 0);
}

TEST_F(MainUICtrlTest, ReportNamesTheSceneStatePanelsAndClickableButtons) {
    OpenMenu();
    menu->BTN_QuickMatch();
    RunSeconds(0.5f);
    auto j = nlohmann::json::parse(RunReport::ToJson());
    EXPECT_EQ(j["scene"], "Main_Scene");
    EXPECT_EQ(j["scenesLoaded"], nlohmann::json::array({"Main_Scene"}));
    EXPECT_EQ(j["menu"]["state"], "ModeSelect");
    EXPECT_EQ(j["menu"]["panels"], nlohmann::json::array({"ModeSelectMenu"}));
    // Searches whichever report j holds at the time of the call, because j is captured by
    // reference and parsed anew further down. A name that is not listed gives null.
    auto find = [&](const std::string& name) -> nlohmann::json {
        for (auto& b : j["buttons"])
            if (b["name"] == name) return b;
        return nullptr;
    };
    // Stops the test when the card is absent, so the next checks do not compare against null.
    ASSERT_FALSE(find("button_Mode_Real").is_null());
    EXPECT_EQ(find("button_Mode_Real")["text"], "REAL Lives and stamina: knock your rival down");
    EXPECT_TRUE(find("button_Mode_Real")["interactable"]);
    EXPECT_TRUE(find("button_QuickMatch").is_null()) << "the home panel is hidden";
    EXPECT_FALSE(find("button_Mode_Trap")["interactable"]) << "without the modes' set-up Trap is not there";

    // An overlay on top: listed, and what lies under it cannot be clicked.
    menu->BTN_Shop();
    RunSeconds(0.5f);
    j = nlohmann::json::parse(RunReport::ToJson());
    EXPECT_EQ(j["overlays"], nlohmann::json::array({"ShopOverlay"}));
    // A covered button stays in the list and merely stops being interactable, while one on a
    // hidden panel, like button_QuickMatch above, is left out.
    EXPECT_FALSE(find("button_Mode_Real")["interactable"]);
    EXPECT_TRUE(find("button_Close")["interactable"]);
    EXPECT_EQ(j["buttons"].back()["name"], "button_RewardDiamonds") << "topmost last";

    // Outside the menu the section is null.
    Engine::Get().LoadSceneNow("Arena_Scene");
    Frame();
    j = nlohmann::json::parse(RunReport::ToJson());
    EXPECT_TRUE(j["menu"].is_null());
    EXPECT_EQ(j["scene"], "Arena_Scene");
}
TEST_F(MainUICtrlTest, TrapAndSoccerCardsOpenOnceTheModesAreInstalled) {
    // An empty hook is enough: the cards open because it is set, and no match starts here that
    // would call it.
    MatchHooks::AddModeComponent = [](InGameController&) {};
    OpenMenu();
    menu->BTN_QuickMatch();
    RunSeconds(0.5f);
    auto j = nlohmann::json::parse(RunReport::ToJson());
    for (const char* card : {"button_Mode_Trap", "button_Mode_Soccer"}) {
        // Without this flag a card missing from the report would pass, since the check inside the
        // loop would not run.
        bool found = false;
        for (auto& b : j["buttons"])
            if (b["name"] == card) {
                found = true;
                EXPECT_TRUE(b["interactable"]) << card;
            }
        EXPECT_TRUE(found) << card;
    }
    // The fixture clears only the MenuHooks, so this one is reset by hand; left set, it would open
    // the Trap card in tests that expect it closed.
    MatchHooks::AddModeComponent = nullptr;
}
}  // namespace
