#include "menus/DisableGO.h"

#include "menus/MainUICtrl.h"

void DisableGO::Awake() {
    // The menu controller sits on the root of the panel's hierarchy, or on the object tagged
    // "MainUI" in the menu scene.
    MainUICtrl* ctrl = gameObject()->root()->GetComponent<MainUICtrl>();
    if (!ctrl && Engine::Get().ActiveSceneName() == "Main_Scene")
        if (Ref<GameObject> main = FindWithTag("MainUI")) ctrl = main->GetComponent<MainUICtrl>();
    m_MainUICtrl = Ref<MainUICtrl>(ctrl);
}

void DisableGO::DisableThisGO() {
    gameObject()->SetActive(false);
    ReturnFocus();
}

void DisableGO::DestroyThisGO() {
    Destroy(gameObject());
    ReturnFocus();
}

void DisableGO::ReturnFocus() {
    if (Engine::Get().ActiveSceneName() == "Arena_Scene") return;
    if (MainUICtrl* m = m_MainUICtrl.get()) m->ReturnFocusToUI();
}
