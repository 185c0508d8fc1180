// The menu's small screens: prizes counted into the balances, messages, the settings switches and
// the wipe, the controls chooser and the achievements list.
#include <gtest/gtest.h>

#include "match/ScoreCounter.h"
#include "menus/MenuFixture.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Switch.h"

namespace {
using MenuOverlaysTest = MenuFixture;

// The second argument tells whether the amount still has to be credited. With true the record
// grows by it; with false it is already in the balance. Either way the counter runs from the
// balance without the prize up to the one with it.
TEST_F(MenuOverlaysTest, PrizesAreCountedInFromTheBalanceBeforeThem) {
    OpenMenu();
    GameObject* prize = menu->YouGotPrizeUIOverlay.get();
    auto* counter = prize->GetComponent<ScoreCounter>();
    auto title = [&] { return prize->ChildAt(2)->GetComponent<Text>()->text(); };

    // A copy of the whole record, so a prize of zero is shown to change nothing at all in it,
    // besides opening no overlay.
    const SaveData before = Record();
    menu->AddCoins(0, true);
    EXPECT_FALSE(prize->activeSelf());
    EXPECT_EQ(Record(), before);

    Record().SetCurrentCoins(1000);
    menu->AddCoins(250, true);
    ASSERT_TRUE(prize->activeSelf());
    EXPECT_EQ(title(), "+250 COINS");
    // The record and the file hold 1250 at once, while the counter on screen still starts from the
    // old 1000.
    EXPECT_FLOAT_EQ(counter->currentScore, 1000);
    EXPECT_EQ(counter->targetChange, 250);
    EXPECT_EQ(Record().CurrentCoins(), 1250);
    EXPECT_NE(Read().find("\"m_CurrentCoins\":1250"), std::string::npos) << "saved";
    EXPECT_EQ(menu->BalanceLabels[0]->text(), "1250");
    // Long enough for the counter to run through its 250.
    RunSeconds(2);
    EXPECT_EQ(counter->coinsScoreText->text(), "1250");
    Back();  // collects
    RunSeconds(0.5f);
    EXPECT_FALSE(prize->activeSelf());

    // A loot box credited 40 diamonds already: 20 before, 60 now.
    Record().SetCurrentDiamonds(60);
    menu->AddDiamonds(40, false);
    EXPECT_EQ(title(), "+40 DIAMONDS");
    // Nothing is added this time, so the start is worked out backwards: 60 less the prize of 40
    // gives 20.
    EXPECT_FLOAT_EQ(counter->currentScore, 20);
    EXPECT_EQ(Record().CurrentDiamonds(), 60);
    EXPECT_EQ(menu->BalanceLabels[1]->text(), "60");
    EXPECT_EQ(menu->ShopBalanceLabels[1]->text(), "60");
}

// The error flag picks the title and the colour, the text fills the body. An empty text gets the
// same stock body in both kinds.
TEST_F(MenuOverlaysTest, MessagesTellErrorsFromSuccesses) {
    OpenMenu();
    struct Case {
        std::string msg;
        bool error;
        std::string body, title;
        Color colour;
    };
    const Case cases[] = {
        {"", false, "No ERROR code...", "Great!", menu->LigthBlueColor},
        {"Boxer unlocked", false, "Boxer unlocked", "Great!", menu->LigthBlueColor},
        {"No connection", true, "No connection", "Oops!", menu->LigthRedColor},
        {"", true, "No ERROR code...", "Oops!", menu->LigthRedColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        menu->BTN_ShowMsg(c.msg, c.error);
        ASSERT_TRUE(Active(menu->OverlayOopsMessage));
        EXPECT_EQ(menu->OopsMsgText->text(), c.body);
        EXPECT_EQ(menu->OopsMsgText->color, c.colour);
        EXPECT_EQ(menu->OverlayOopsMessage->ChildAt(1)->FindChild("Title")->GetComponent<Text>()->text(), c.title);
        // Closed before the next case, so that each case has to open the message again by itself.
        Back();
        RunSeconds(0.5f);
        EXPECT_FALSE(Active(menu->OverlayOopsMessage));
    }
}

TEST_F(MenuOverlaysTest, SwitchesShowTheRecordAndReachTheFileWithTheNextSave) {
    // Booted ahead of OpenMenu because the record must be changed before the menu sets its
    // switches from it.
    Boot();
    Record().SetmusicEnabled(false);
    Record().SetscreenEnabled(false);
    OpenMenu();
    // Position 0 is the music, 1 the sound effects and 3 the screen setting; the checks below rely
    // on this order.
    auto sw = [&](int i) { return menu->SettingsSwitches[static_cast<size_t>(i)]->GetComponent<Switch>(); };
    EXPECT_FALSE(sw(0)->isOn()) << "music is off";
    EXPECT_TRUE(sw(1)->isOn());
    EXPECT_TRUE(sw(2)->isOn());
    EXPECT_FALSE(sw(3)->isOn());

    menu->BTN_Settings();
    RunSeconds(0.5f);
    ASSERT_TRUE(Active(menu->OverlaySettings));
    Click("button_Sound");  // a tap on the switch
    EXPECT_FALSE(Record().sfxEnabled());
    EXPECT_FALSE(sw(1)->isOn());
    // The tap has changed the record in memory only, so the file still has the old value.
    EXPECT_NE(Read().find("\"m_sfxEnabled\":true"), std::string::npos) << "not written yet";
    // Called directly rather than tapped: the switch must follow the record this way too.
    menu->BTN_MusicOnOff();
    EXPECT_TRUE(Record().musicEnabled());
    EXPECT_TRUE(sw(0)->isOn());
    Back();  // closes the settings
    RunSeconds(0.5f);
    EXPECT_FALSE(Active(menu->OverlaySettings));
    // Quitting writes the record, and the sound setting changed by the tap reaches the file with
    // it.
    Engine::Get().SendApplicationQuit();
    EXPECT_NE(Read().find("\"m_sfxEnabled\":false"), std::string::npos);
}

TEST_F(MenuOverlaysTest, TheWipeKeepsTheTermsTheSaveAndTheBalance) {
    OpenMenu();
    // Gives each key a value first, so that its absence after the wipe means something.
    for (const char* key : {"tut_analytics_3", "VideoBoxer_4", "unclaimedPrizeId", "DailyQuestTime"})
        PlayerPrefs::SetInt(key, 7);
    Record().SetCurrentCoins(777);
    // The file's text before the wipe, compared as a whole afterwards.
    const std::string saved = Read();
    menu->BTN_AskDeleteAllSaves();
    RunSeconds(0.5f);
    ASSERT_TRUE(Active(menu->DeleteConfirmOverlay));
    Click("button_ConfirmDelete");
    for (const char* key : {"tut_analytics_3", "VideoBoxer_4", "unclaimedPrizeId", "DailyQuestTime"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // The default is 0, so a 1 proves that the key itself survived.
    EXPECT_EQ(PlayerPrefs::GetInt("TermsAccepted", 0), 1);
    EXPECT_EQ(Read(), saved) << "Save.json is not touched";
    EXPECT_EQ(Record().CurrentCoins(), 777);
    // The menu starts again on the cleared state.
    RunFrames(2);
    const auto& loaded = Engine::Get().ScenesLoaded();
    // Once from OpenMenu and once from the wipe.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "Main_Scene"), 2);
    // The fixture's own menu pointer was taken before the reload, so the new menu is fetched from
    // the instance.
    ASSERT_NE(MainUICtrl::instance, nullptr);
    EXPECT_EQ(MainUICtrl::instance->BalanceLabels[0]->text(), "777");
}

TEST_F(MenuOverlaysTest, TheControlsChooserMarksTheChosenLayout) {
    OpenMenu();
    // Reads both marks as a pair, the one-button layout first and the four buttons second, so that
    // exactly one being on is checked in a single comparison.
    auto marks = [&] { return std::pair{menu->ControlsMarks[0]->activeSelf(), menu->ControlsMarks[1]->activeSelf()}; };
    EXPECT_EQ(marks(), std::pair(false, true)) << "four buttons by default";
    menu->OpenOverlay(menu->ControlsOverlay);
    Frame();
    Click("button_OneButton");
    EXPECT_FALSE(Record().FourButtonController());
    EXPECT_EQ(marks(), std::pair(true, false));
    // True chooses the four buttons, and the mark moves without a tap on the chooser.
    menu->BTN_SwitchControls(true);
    EXPECT_EQ(marks(), std::pair(false, true));
}

// A row shows its statistic until that passes the target and then stays at the target. With 37
// punches the row for 10 reads 10, while those for 100 and 250 read 37.
TEST_F(MenuOverlaysTest, AchievementRowsShowTheSmallerOfStatisticAndTarget) {
    Boot();
    Record().SetStat_PunchToAI(37);
    Record().Stat_WinToAI = 4;
    // Emptied before the menu builds its list: rows without a flag must come up locked instead of
    // failing.
    Record().Achievements_Unlocked.clear();  // a record that has no flags yet
    OpenMenu();
    EXPECT_TRUE(Exists("Save.json")) << "the list saves first";
    GameObject* content = menu->AchievementsContent.get();
    ASSERT_EQ(content->childCount(), 20);
    auto label = [&](int row, const char* name) { return content->ChildAt(row)->FindChild(name)->GetComponent<Text>()->text(); };
    // Row 1 holds 10 (punches), row 11 holds 100, row 16 holds 250; row 14 keeps its target.
    EXPECT_EQ(label(1, "Progress"), "10");
    EXPECT_EQ(label(11, "Progress"), "37");
    EXPECT_EQ(label(16, "Progress"), "37");
    EXPECT_EQ(label(16, "Target"), "/250");
    EXPECT_EQ(label(0, "Progress"), "1");
    EXPECT_EQ(label(5, "Progress"), "4");
    EXPECT_EQ(label(14, "Progress"), "10");
    EXPECT_EQ(label(3, "Title"), "ACHIEVEMENT 4");
    for (GameObject* row : content->children()) EXPECT_TRUE(row->FindChild("Lock")->activeSelf()) << row->name();

    // One flag for each of the twenty rows, with only the second unlocked.
    Record().Achievements_Unlocked = std::vector<bool>(20, false);
    Record().Achievements_Unlocked[1] = true;
    // The hook gets a number counted from one, so the row at index 3 asks for 4 and shows TITLE 4.
    MenuHooks::AchievementInfo = [](int n, MenuHooks::AchievementText& t) {
        t.title = "TITLE " + std::to_string(n);
        t.description = "desc";
        return true;
    };
    // Fills the list again in the open menu, as neither the new flags nor the hook were there when
    // it was first built.
    menu->SetAchievementsUI();
    EXPECT_FALSE(content->ChildAt(1)->FindChild("Lock")->activeSelf());
    EXPECT_EQ(content->ChildAt(1)->FindChild("Status")->GetComponent<Image>()->color, Color::white);
    EXPECT_EQ(content->ChildAt(0)->FindChild("Status")->GetComponent<Image>()->color, Color(0.18f, 0.62f, 0.80f, 1));
    EXPECT_EQ(label(3, "Title"), "TITLE 4");
    EXPECT_EQ(label(11, "Progress"), "37") << "rebuilding keeps the rule";
}

TEST_F(MenuOverlaysTest, IntParseFastReadsDecimalDigits) {
    // Leading zeros do not count, so 007 gives 7, and an empty text gives 0.
    for (auto [text, value] : {std::pair{"0", 0}, std::pair{"7", 7}, std::pair{"250", 250}, std::pair{"007", 7}, std::pair{"", 0}})
        EXPECT_EQ(MainUICtrl::IntParseFast(text), value) << text;
}
}  // namespace
