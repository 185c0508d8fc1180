/*
 * Drives the boot scene from loading to the next scene and checks what holds it back: the terms,
 * the save and the services' one second. The fixture's Boot prepares the preferences, creates the
 * managers, loads the scene and notes where it should lead; the tests then advance time and look
 * at the panel, the label, the files on disk and LoadingCTRL's run report. The label helpers are
 * tested without an engine, and the last test takes the path that passes the boot scene by.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/BootScene.h"
#include "app/LoadingCTRL.h"
#include "app/Managers.h"
#include "fighters/BoxerTemplates.h"
#include "match/ArenaScene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AD_Manager.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

// Below 0.99 the progress is rounded to a whole percent, so 0.987 gives 99% and 0.004 gives 0%.
// From 0.99 on the waiting text takes over.
TEST(LoadingLabel, PercentBelow99ThenTheWaitingText) {
    struct Case {
        float p;
        const char* label;  // "" = the waiting text
    } cases[] = {{0, "0%"}, {0.004f, "0%"}, {0.5f, "50%"}, {0.987f, "99%"}, {0.9899f, "99%"},
                 {0.99f, ""}, {0.995f, ""}, {1.0f, ""}};
    for (const Case& c : cases) EXPECT_EQ(LoadingCTRL::PercentLabel(c.p), c.label) << c.p;
    // Rounding alone would give 100% from 0.995 up; the sweep in steps of 0.001 checks that this
    // label never appears.
    for (int i = 0; i <= 1000; ++i) EXPECT_NE(LoadingCTRL::PercentLabel(i / 1000.0f), "100%");
    const char* cycle[] = {"Starting game", ".Starting game.", "..Starting game..", "...Starting game...",
                           "Starting game"};
    // The dots repeat after four steps, so step 4 reads like step 0.
    for (int step = 0; step < 5; ++step) EXPECT_EQ(LoadingCTRL::WaitingText("Starting game", step), cycle[step]);
}

namespace {
// The boot scene with the long-lived managers, leading on to the arena (or the menu once the
// game has one).
class BootTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The loaded flag and the run report are static and outlast a test, so they are reset
        // before each one.
        LoadingCTRL::savingsLoaded = false;
        LoadingCTRL::RunReport() = {};
        RegisterBootScene();
        RegisterArenaScene();
    }
    void TearDown() override {
        // Undoes the folder set by the privacy policy test, so that it does not carry over into
        // later tests.
        Device::SetLocalPagesFolder("");
        EngineFixture::TearDown();
    }
    // The order matters: the accepted terms are stored before the managers exist, and the managers
    // get a frame to load the save before the boot scene opens. For saveLoads = false the flag is
    // taken back after that frame, since loading would set it again.
    void Boot(bool termsAccepted, bool saveLoads = true) {
        if (termsAccepted) {
            PlayerPrefs::SetInt("TermsAccepted", 1);
            PlayerPrefs::Save();
        }
        CreateLongLivedManagers();
        AD_Manager::CreateIfMissing();
        Frame();  // the managers' first frame: the save is loaded
        if (!saveLoads) LoadingCTRL::savingsLoaded = false;
        Engine::Get().LoadSceneNow("Boot_Scene");
        next = LoadingCTRL::NextScene();
    }
    bool Opened() const { return Engine::Get().ActiveSceneName() == next; }
    // Null when no LoadingCTRL exists; the tests read the panel while the boot scene is still
    // open.
    GameObject* Panel() const { return LoadingCTRL::instance ? LoadingCTRL::instance->TermsPanel.get() : nullptr; }
    std::string Label() const { return LoadingCTRL::instance->PercentageText->text(); }
    std::string next;
};
}  // namespace

// The two runs of 0.6 s fall on either side of the services' second: at 0.6 s the boot still
// waits, at 1.2 s it has moved on. The report must place the change between 1.0 and 1.1 s.
TEST_F(BootTest, ALaterStartOpensAfterTheServicesSecondWithoutThePanel) {
    Boot(true);
    RunSeconds(0.6f);
    EXPECT_FALSE(Opened()) << "loaded, but the services have not run their second";
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_TRUE(GameManagerGO()->activeSelf());
    EXPECT_TRUE(AD_Manager::instance->AppFirstStart) << "AppFirstStart defaults to 1";
    EXPECT_NE(Label().find("Starting game"), std::string::npos);
    RunSeconds(0.6f);
    EXPECT_TRUE(Opened());
    const auto& r = LoadingCTRL::RunReport();
    EXPECT_FALSE(r.termsPanelShown);
    EXPECT_GE(r.activatedAt, 1.0);
    EXPECT_LE(r.activatedAt, 1.1);
    EXPECT_EQ(r.nextScene, next);
    EXPECT_TRUE(GameManagerGO()->activeSelf()) << "the services object survives the change of scene";
}

TEST_F(BootTest, AnUnloadedSaveKeepsTheBootWaiting) {
    Boot(true, false);
    // Three seconds is well past the services' second, so the missing save is what still holds the
    // boot.
    RunSeconds(3.0f);
    EXPECT_FALSE(Opened());
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_TRUE(LoadingCTRL::instance->sdksStarted);
    EXPECT_NE(Label().find("Starting game"), std::string::npos);
    LoadingCTRL::savingsLoaded = true;
    Frame();
    Frame();
    EXPECT_TRUE(Opened());
}

TEST_F(BootTest, AFirstStartAsksOnceWritesNothingUntilAcceptedAndOpensASecondLater) {
    Boot(false);
    // Longer than the services' second, yet the panel is still up: the wait is counted from
    // acceptance, not from the start of the scene.
    RunSeconds(1.5f);
    ASSERT_TRUE(Panel()->activeSelf());
    EXPECT_TRUE(LoadingCTRL::RunReport().termsPanelShown);
    EXPECT_FALSE(GameManagerGO()->activeSelf()) << "the services wait for the terms";
    EXPECT_FALSE(fs::exists(DataDir() / "Save.json"));
    EXPECT_FALSE(fs::exists(DataDir() / "prefs.json"));
    Engine::Get().SendApplicationPause(true);  // a pause before acceptance saves nothing either
    Engine::Get().SendApplicationPause(false);
    Frame();
    EXPECT_FALSE(fs::exists(DataDir() / "Save.json"));

    // Return presses ACCEPT.
    KeyDown("Return");
    Frame();
    KeyUp("Return");
    const double acceptedAt = Time::realtimeSinceStartup();
    EXPECT_EQ(PlayerPrefs::GetInt("TermsAccepted", 0), 1);
    EXPECT_TRUE(fs::exists(DataDir() / "prefs.json"));
    EXPECT_TRUE(GameManagerGO()->activeSelf());
    // After acceptance 0.5 s is too early and 0.5 + 0.6 = 1.1 s is enough.
    RunSeconds(0.5f);
    EXPECT_FALSE(Panel()->activeSelf()) << "hidden, and not asked again";
    EXPECT_FALSE(Opened());
    RunSeconds(0.6f);
    ASSERT_TRUE(Opened());
    const double opened = LoadingCTRL::RunReport().activatedAt;
    // acceptedAt is read after the frame that handled the key, so the lower bound is a little
    // under one second.
    EXPECT_GE(opened - acceptedAt, 0.99);
    EXPECT_LE(opened - acceptedAt, 1.1);
    EXPECT_TRUE(LoadingCTRL::RunReport().termsAccepted);

    Engine::Get().SendApplicationQuit();
    EXPECT_TRUE(fs::exists(DataDir() / "Save.json")) << "saving begins once the terms are accepted";
}

TEST_F(BootTest, ThePrivacyPolicyLinkOpensTheLocalPageThroughTheBrowserService) {
    // Points the device's local pages at the folder that holds the policy.
    Device::SetLocalPagesFolder(fs::path(LoadingCTRL::PrivacyPolicyPath()).parent_path().string());
    Boot(false);
    RunSeconds(1.0f);
    ASSERT_TRUE(Panel()->activeSelf());
    Button* button = nullptr;
    // The true argument includes inactive children in the search.
    for (Button* b : Panel()->GetComponentsInChildren<Button>(true))
        if (b->gameObject()->name() == "button_PrivacyPolicy") button = b;
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    ASSERT_EQ(Device::OpenedURLs().size(), 1u);
    const std::string url = Device::OpenedURLs()[0];
    EXPECT_EQ(url.rfind("file://", 0), 0u);
    EXPECT_NE(url.find("privacy-policy.html"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(LoadingCTRL::PrivacyPolicyPath())) << "the page ships with the game's data";
    EXPECT_EQ(LoadingCTRL::RunReport().privacyPolicyOpened, 1);
    EXPECT_TRUE(Panel()->activeSelf()) << "the terms are still to be accepted";
    // Reading the policy does not count as accepting, so no preferences are written.
    EXPECT_FALSE(fs::exists(DataDir() / "prefs.json"));
}

// A row with -1 leaves the key out, which is not the same as storing 0: an absent AppFirstStart
// reads as a first start once the terms are accepted. Without the terms the flag stays false and
// the services object stays off.
TEST_F(BootTest, ARunStartedPastTheBootHasItsServicesOnlyWithTheTerms) {
    struct Case {
        const char* name;
        int terms;          // -1: key absent
        int appFirstStart;  // -1: key absent
        bool servicesOn;
        bool firstStart;
    } cases[] = {
        {"no terms", -1, -1, false, false},
        {"terms, first start by default", 1, -1, true, true},
        {"terms, a later start", 1, 0, true, false},
    };
    for (const Case& c : cases) {
        // The engine and the preferences are cleared for each row, so managers and keys from the
        // row before cannot decide the result.
        Engine::Get().Reset();
        PlayerPrefs::ResetForTests();
        if (c.terms >= 0) PlayerPrefs::SetInt("TermsAccepted", c.terms);
        if (c.appFirstStart >= 0) PlayerPrefs::SetInt("AppFirstStart", c.appFirstStart);
        CreateLongLivedManagers();
        AD_Manager::CreateIfMissing();
        LoadingCTRL::StartWithoutBoot(GameManagerGO());
        EXPECT_EQ(GameManagerGO()->activeSelf(), c.servicesOn) << c.name;
        EXPECT_EQ(AD_Manager::instance->AppFirstStart, c.firstStart) << c.name;
        // Fails only when the key is present although the row did not set it; the third row stores
        // it itself and is exempt.
        EXPECT_FALSE(PlayerPrefs::HasKey("AppFirstStart") && c.appFirstStart < 0) << "nothing writes AppFirstStart";
    }
}
