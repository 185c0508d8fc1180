/*
 * Keeps five advert settings in step between the remote service, the preference store and the
 * advert manager. StartSDK loads the stored values over the built-in ones and asks the service for
 * new ones. Update pumps the service, and the reply comes back through Answer to
 * ApplyRemoteSettings. Whatever the reply's origin, StoreAndCopy then writes the resulting values
 * to the store and to the advert manager.
 */
#include "services/SDK_RemoteSettings.h"

#include "app/ReportSections.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AD_Manager.h"

namespace {
constexpr const char* kCoolDownKey = "conf_interstitialCoolDown";
constexpr const char* kFirstSessionKey = "conf_showAdsOnFirstSession";
constexpr const char* kMatchesKey = "conf_matchesBeforeAds";
constexpr const char* kBannerKey = "conf_showBannerInMainMenu";

// All five keys must be present; a store holding only some of them counts as nothing stored.
// StoreAndCopy writes all five, so any earlier answer makes this true.
bool StoredEarlier() {
    for (const char* k : {kCoolDownKey, SDK_RemoteSettings::kNetworkFlagKey, kFirstSessionKey, kMatchesKey, kBannerKey})
        if (!PlayerPrefs::HasKey(k)) return false;
    return true;
}

// A plain function rather than a bound method: it looks the instance up when the answer arrives,
// and drops the answer if the component is gone.
void Answer(RemoteSettings::Origin o) {
    if (SDK_RemoteSettings::instance) SDK_RemoteSettings::instance->ApplyRemoteSettings(o);
}

const bool g_reported = [] {
    ReportSections::Add("remoteSettings", [] {
        using J = ReportSections::Json;
        const SDK_RemoteSettings* r = SDK_RemoteSettings::instance;
        if (!r) return J();
        return J{{"origin", r->origin.empty() ? J() : J(r->origin)},
                 {"configsFetched", r->ConfigsFetched},
                 {"interstitialCoolDown", r->interstitialCoolDown},
                 {"videoHostIsFirstNetwork", r->videoHostIsFirstNetwork},
                 {"showAdsOnFirstSession", r->showAdsOnFirstSession},
                 {"matchesBeforeAds", r->matchesBeforeAds},
                 {"showBannerInMainMenu", r->showBannerInMainMenu}};
    });
    return true;
}();
}  // namespace

void SDK_RemoteSettings::Awake() {
    if (instance && instance != this) {
        Destroy(this);
        return;
    }
    instance = this;
}

void SDK_RemoteSettings::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SDK_RemoteSettings::Start() { StartSDK(); }

void SDK_RemoteSettings::Update() {
    // The answer comes on a later frame than the one that asked.
    if (Time::frameCount > m_askedOnFrame) RemoteSettings::Current().Pump();
}

// Each member doubles as its own fallback: a key missing from the store leaves the value it
// already had.
void SDK_RemoteSettings::StartSDK() {
    interstitialCoolDown = PlayerPrefs::GetFloat(kCoolDownKey, interstitialCoolDown);
    videoHostIsFirstNetwork = PlayerPrefs::GetInt(kNetworkFlagKey, videoHostIsFirstNetwork ? 1 : 0) != 0;
    showAdsOnFirstSession = PlayerPrefs::GetInt(kFirstSessionKey, showAdsOnFirstSession ? 1 : 0) != 0;
    matchesBeforeAds = PlayerPrefs::GetInt(kMatchesKey, matchesBeforeAds);
    showBannerInMainMenu = PlayerPrefs::GetInt(kBannerKey, showBannerInMainMenu ? 1 : 0) != 0;
    // Set before the fetch so that Update holds back for the rest of this frame: asked on frame
    // 12, the first pump is on frame 13.
    m_askedOnFrame = Time::frameCount;
    RemoteSettings::Current().Fetch(StoredEarlier(), Answer);
}

void SDK_RemoteSettings::ApplyRemoteSettings(RemoteSettings::Origin responseOrigin) {
    using RemoteSettings::Origin;
    switch (responseOrigin) {
        case Origin::Remote: {
            Log::Debug("VESK|Remote - New settings loaded this session. Applying new data to the game.");
            const RemoteSettings::Service& s = RemoteSettings::Current();
            // The current value is passed as the fallback, so a key the service does not have
            // keeps the stored or built-in setting.
            interstitialCoolDown = s.GetFloat("interstitialCoolDown", interstitialCoolDown);
            videoHostIsFirstNetwork = s.GetBool(kNetworkFlagRemoteKey, videoHostIsFirstNetwork);
            showAdsOnFirstSession = s.GetBool("showAdsOnFirstSession", showAdsOnFirstSession);
            matchesBeforeAds = s.GetInt("matchesBeforeAds", matchesBeforeAds);
            showBannerInMainMenu = s.GetBool("showBannerInMainMenu", showBannerInMainMenu);
            break;
        }
        // The stored values were already loaded in StartSDK, so neither this case nor the next has
        // anything to read.
        case Origin::Cached:
            Log::Debug("VESK|Remote - No settings loaded in this session. Doing nothing, because previous session's data was applied.");
            break;
        case Origin::Default:
            Log::Debug("VESK|Remote - No settings loaded. Doing nothing.");
            break;
    }
    origin = RemoteSettings::OriginName(responseOrigin);
    StoreAndCopy();
}

void SDK_RemoteSettings::StoreAndCopy() {
    PlayerPrefs::SetFloat(kCoolDownKey, interstitialCoolDown);
    PlayerPrefs::SetInt(kNetworkFlagKey, videoHostIsFirstNetwork ? 1 : 0);
    PlayerPrefs::SetInt(kFirstSessionKey, showAdsOnFirstSession ? 1 : 0);
    PlayerPrefs::SetInt(kMatchesKey, matchesBeforeAds);
    PlayerPrefs::SetInt(kBannerKey, showBannerInMainMenu ? 1 : 0);
    // Without an advert manager the values are still stored, but nothing is copied and this method
    // does not try again later.
    if (AD_Manager* a = AD_Manager::instance) {
        a->interstitialCoolDown = interstitialCoolDown;
        a->videoHostIsFirstNetwork = videoHostIsFirstNetwork;
        // The flag also picks the current host: true gives 1, false gives 0.
        a->CurrentVideoAdHost = videoHostIsFirstNetwork ? 1 : 0;
        a->showAdsOnFirstSession = showAdsOnFirstSession;
        a->matchesBeforeAds = matchesBeforeAds;
        a->showBannerInMainMenu = showBannerInMainMenu;
    }
    // Means that an answer was handled, not that new values came: cached and default answers set
    // it too.
    ConfigsFetched = true;
}
