#pragma once
// Where messages for the player go: the screen that is open. The match and the menu register their
// controllers as they start; a message goes to the arena's message box first, else the menu's,
// else only to the log. A controller whose scene is gone no longer counts.
// Created once at start and kept across scene changes.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class MainUICtrl;
class InGameController;

class SDK_Manager : public ComponentOf<SDK_Manager> {
public:
    static inline SDK_Manager* instance = nullptr;

    Ref<MainUICtrl> m_MainUICtrl;
    Ref<InGameController> m_inGameController;

    // Every message routed this run, for the report: where it was shown (null: nowhere).
    struct Message {
        std::string text;
        bool error = false;
        std::optional<std::string> shownOn;
    };
    std::vector<Message> messages;

    static void CreateIfMissing();

    SDK_Manager() = default;
    SDK_Manager(const SDK_Manager&) = default;

    void Awake() override;
    void OnDestroy() override;

    void ShowMessageNow(const std::string& currMessage, bool itIserrorMsg);
    // Through the instance; only the log line when there is none.
    static void Show(const std::string& currMessage, bool itIserrorMsg);
    static constexpr const char* kNoScreenError = "VESK| ShowMessageNow null ERROR!";
};
