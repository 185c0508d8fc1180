// The five advert settings: read back at start, the service's answer on the next frame, written
// back to the preferences and copied into the advert manager whatever the origin.
#include <gtest/gtest.h>

#include "platform/storage/PlayerPrefs.h"
#include "platform/system/RemoteSettings.h"
#include "services/AD_Manager.h"
#include "services/SDK_RemoteSettings.h"
#include "support/EngineFixture.h"

namespace {
// Follows one settings request from start to finish: the component asks on its first frame, the
// answer arrives on the next, and the values end up in the conf_ preferences and in the advert
// manager. Each test creates the manager before starting the component, so it is there to receive
// the copy. Teardown resets the settings service, because a substitute one is not part of the
// object tree that the engine clears.
class RemoteSettingsTest : public EngineFixture {
protected:
    void TearDown() override {
        RemoteSettings::ResetForTests();
        EngineFixture::TearDown();
    }
    SDK_RemoteSettings* Start() {
        GameObject* o = GameObject::Create("_GameManagerGO");
        auto* r = o->AddComponent<SDK_RemoteSettings>();
        Frame();  // Start asks
        return r;
    }
};

TEST_F(RemoteSettingsTest, OfflineSaysDefaultThenCachedOnTheNextStart) {
    AD_Manager::CreateIfMissing();
    SDK_RemoteSettings* r = Start();
    EXPECT_FALSE(r->ConfigsFetched) << "the answer comes on the next frame";
    Frame();
    EXPECT_TRUE(r->ConfigsFetched);
    EXPECT_EQ(r->origin, "default");
    EXPECT_TRUE(Log::Contains("VESK|Remote - No settings loaded. Doing nothing."));
    // Without any answer the five settings are still written, so the preferences are complete
    // after a first offline start.
    for (const char* k : {"conf_interstitialCoolDown", "conf_videoHostIsFirstNetwork", "conf_showAdsOnFirstSession",
                          "conf_matchesBeforeAds", "conf_showBannerInMainMenu"})
        EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;
    // The host follows videoHostIsFirstNetwork: true gives 1 here, and the false in the remote
    // test gives 0.
    EXPECT_EQ(AD_Manager::instance->CurrentVideoAdHost, 1);

    // A stored value from an earlier start is kept and copied.
    PlayerPrefs::SetInt("conf_matchesBeforeAds", 4);
    // Plays the part of a restart: the object tree goes but the preferences stay. The manager and
    // the component must be made again, and r is reassigned because the old object is gone.
    Engine::Get().Reset();
    AD_Manager::CreateIfMissing();
    r = Start();
    Frame();
    EXPECT_EQ(r->origin, "cached");
    EXPECT_TRUE(Log::Contains("because previous session's data was applied."));
    EXPECT_EQ(AD_Manager::instance->matchesBeforeAds, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("conf_matchesBeforeAds", 0), 4);
}

TEST_F(RemoteSettingsTest, ARemoteAnswerIsAppliedAndStored) {
    // Put in place before Start asks. The service's keys carry no conf_ prefix and its values are
    // texts; showAdsOnFirstSession is left out on purpose to test an incomplete answer.
    RemoteSettings::Use(std::make_unique<RemoteSettings::FixedService>(
        RemoteSettings::Origin::Remote,
        std::map<std::string, std::string>{{"interstitialCoolDown", "45"}, {"videoHostIsFirstNetwork", "false"},
                                           {"matchesBeforeAds", "3"}, {"showBannerInMainMenu", "true"}}));
    AD_Manager::CreateIfMissing();
    SDK_RemoteSettings* r = Start();
    Frame();
    EXPECT_EQ(r->origin, "remote");
    EXPECT_TRUE(Log::Contains("VESK|Remote - New settings loaded this session. Applying new data to the game."));
    const AD_Manager& a = *AD_Manager::instance;
    EXPECT_FLOAT_EQ(a.interstitialCoolDown, 45);
    EXPECT_FALSE(a.videoHostIsFirstNetwork);
    EXPECT_EQ(a.CurrentVideoAdHost, 0);
    EXPECT_FALSE(a.showAdsOnFirstSession) << "absent from the answer: the stored value stays";
    EXPECT_EQ(a.matchesBeforeAds, 3);
    EXPECT_TRUE(a.showBannerInMainMenu);
    // A switch is stored as an integer. The default 1 is the opposite of the expected 0, so a
    // missing key fails.
    EXPECT_EQ(PlayerPrefs::GetInt("conf_videoHostIsFirstNetwork", 1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("conf_interstitialCoolDown", 0), 45);
}
}  // namespace
