#pragma once
// A small helper placed on menu panels: its two actions, run by the panel's own controls or
// animations, switch off or remove its object and hand the focus back to the menu.
#include "platform/core/Engine.h"

class MainUICtrl;

class DisableGO : public ComponentOf<DisableGO> {
public:
    DisableGO() = default;
    DisableGO(const DisableGO&) = default;

    void Awake() override;
    void DisableThisGO();
    void DestroyThisGO();

private:
    void ReturnFocus();
    Ref<MainUICtrl> m_MainUICtrl;
};
