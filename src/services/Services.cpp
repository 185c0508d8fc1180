/*
 * Sets up the game's services in one call. The advert manager and the rewarded cooldown come
 * first, whatever object is passed; the remaining components go onto that object.
 */
#include "services/Services.h"

#include "platform/core/Engine.h"
#include "services/AD_Manager.h"
#include "services/CoolDownForRewarded.h"
#include "services/SDK_Manager.h"
#include "services/SDK_Notifications.h"
#include "services/SDK_RemoteSettings.h"
#include "services/SdkWrappers.h"

void InstallServices(GameObject* servicesObject) {
    AD_Manager::CreateIfMissing();
    CoolDownForRewarded::Install();
    // Without an object, SDK_Manager is still created through its own CreateIfMissing, and the
    // other components are left out.
    if (!servicesObject) {
        SDK_Manager::CreateIfMissing();
        return;
    }
    servicesObject->AddComponent<SDK_Manager>();
    servicesObject->AddComponent<SDK_Notifications>();
    servicesObject->AddComponent<SDK_RemoteSettings>();
    servicesObject->AddComponent<SDK_Analytics>();
    servicesObject->AddComponent<SDK_Attribution>();
    servicesObject->AddComponent<SDK_InstallTracking>();
    servicesObject->AddComponent<SDK_Social>();
}
