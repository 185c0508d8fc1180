/*
 * Routes player messages to a live screen controller and keeps a record of them for the report.
 * Awake claims the single instance and installs two hooks, through which the match and the menu
 * hand over their controllers. ShowMessageNow then chooses between those references, and OnDestroy
 * takes the hooks away again.
 */
#include "services/SDK_Manager.h"

#include "app/ReportSections.h"
#include "match/InGameController.h"
#include "match/InMatchScreens.h"
#include "match/MatchHooks.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuHooks.h"
#include "platform/core/Log.h"

namespace {
const bool g_reported = [] {
    ReportSections::Add("messages", [] {
        ReportSections::Json list = ReportSections::Json::array();
        if (SDK_Manager::instance)
            for (const auto& m : SDK_Manager::instance->messages)
                list.push_back({{"text", m.text},
                                {"error", m.error},
                                {"shownOn", m.shownOn ? ReportSections::Json(*m.shownOn) : ReportSections::Json()}});
        return list;
    });
    return true;
}();
}  // namespace

void SDK_Manager::CreateIfMissing() {
    if (instance) return;
    GameObject* obj = GameObject::Create("SDK_Manager");
    DontDestroyOnLoad(obj);
    obj->AddComponent<SDK_Manager>();
}

void SDK_Manager::Awake() {
    // A second copy removes its whole object; its OnDestroy then leaves the hooks alone, because
    // it never became the instance.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    MatchHooks::RegisterWithSdkManager = [](InGameController* match) {
        if (instance) instance->m_inGameController = Ref<InGameController>(match);
    };
    MenuHooks::RegisterWithSdkManager = [](MainUICtrl* menu) {
        if (instance) instance->m_MainUICtrl = Ref<MainUICtrl>(menu);
    };
}

void SDK_Manager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    MatchHooks::RegisterWithSdkManager = nullptr;
    MenuHooks::RegisterWithSdkManager = nullptr;
}

void SDK_Manager::ShowMessageNow(const std::string& currMessage, bool itIserrorMsg) {
    Message m{currMessage, itIserrorMsg, std::nullopt};
    // The arena needs both a live match controller and its screens; with either gone the menu is
    // tried.
    if (InGameController* match = m_inGameController.get(); match && InMatchScreens::instance) {
        InMatchScreens::instance->BTN_ShowMsg(currMessage, itIserrorMsg);
        m.shownOn = Engine::Get().ActiveSceneName();
    } else if (MainUICtrl* menu = m_MainUICtrl.get()) {
        menu->BTN_ShowMsg(currMessage, itIserrorMsg);
        m.shownOn = Engine::Get().ActiveSceneName();
    } else {
        Log::Error(kNoScreenError);
    }
    // Recorded even when no screen took it: shownOn then stays empty and the report writes null.
    messages.push_back(std::move(m));
}

// Without an instance there is no list to add to, so the message text is not recorded.
void SDK_Manager::Show(const std::string& currMessage, bool itIserrorMsg) {
    if (instance) instance->ShowMessageNow(currMessage, itIserrorMsg);
    else Log::Error(kNoScreenError);
}
