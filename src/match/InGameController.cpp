#include "match/InGameController.h"

// The arena's match controller. The set-up and the control loop grow here; the hit and end rules
// live beside it.

void InGameController::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    m_created = true;
}

void InGameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InGameController::Start() {}
void InGameController::Update() {}
void InGameController::LeftButtonBackDown() {}
void InGameController::LeftButtonBackUp() {}
void InGameController::LeftButtonForwardDown() {}
void InGameController::LeftButtonForwardUp() {}
void InGameController::RightButtonBackDown() {}
void InGameController::RightButtonBackUp() {}
void InGameController::RightButtonForwardDown() {}
void InGameController::RightButtonForwardUp() {}
void InGameController::SpawnBoxers(bool, bool) {}
void InGameController::ResetBoxers() {}
void InGameController::ReloadMode() {}
void InGameController::PauseTheGame() {}
void InGameController::PuaseTheGameNOW() {}
void InGameController::StartChangeScene() {}
Sequence InGameController::ReloadModeLocal() { co_return; }
Sequence InGameController::ChangeScene() { co_return; }
void InGameController::ModeSetup() {}
void InGameController::ArenaSetup() {}
void InGameController::ControlLayout() {}
void InGameController::ReadKeyboard() {}
void InGameController::PressVisual(int, bool) {}
bool InGameController::HandlersBlocked() const { return true; }
