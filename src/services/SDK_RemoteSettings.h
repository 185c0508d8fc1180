#pragma once
// The five advert settings the game keeps in its preferences and could take from a remote
// configuration: read back at start, refreshed by the settings service's answer (offline here:
// "default" on a first start, "cached" once an earlier start stored them), written back and
// copied into the advert manager. Lives on the services object, so it starts only once the terms
// are accepted and nothing is written before.
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/system/RemoteSettings.h"

class SDK_RemoteSettings : public ComponentOf<SDK_RemoteSettings> {
public:
    static inline SDK_RemoteSettings* instance = nullptr;

    bool ConfigsFetched = false;
    float interstitialCoolDown = 60;
    bool videoHostIsFirstNetwork = true;
    bool showAdsOnFirstSession = false;
    int matchesBeforeAds = 0;
    bool showBannerInMainMenu = false;
    // The origin of the last answer ("default", "cached", "remote"); empty before one came.
    std::string origin;

    static constexpr const char* kNetworkFlagKey = "conf_videoHostIsFirstNetwork";
    static constexpr const char* kNetworkFlagRemoteKey = "videoHostIsFirstNetwork";

    SDK_RemoteSettings() = default;
    SDK_RemoteSettings(const SDK_RemoteSettings&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartSDK();
    void ApplyRemoteSettings(RemoteSettings::Origin responseOrigin);

private:
    void StoreAndCopy();
    uint64_t m_askedOnFrame = 0;
};
