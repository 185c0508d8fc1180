#include "app/Managers.h"

#include "app/GameController.h"
#include "platform/core/Engine.h"
#include "progression/ProgressionReport.h"
#include "save/GameData.h"

namespace {
template <class T>
void CreateManager(const char* name) {
    GameObject* obj = GameObject::Create(name);
    DontDestroyOnLoad(obj);
    obj->AddComponent<T>();
}
}  // namespace

namespace {
Ref<GameObject> g_services;
}  // namespace

GameObject* GameManagerGO() { return g_services.get(); }

void CreateLongLivedManagers() {
    // The services object: it holds the service wrappers and stays off until the services start.
    GameObject* services = GameObject::Create("_GameManagerGO");
    DontDestroyOnLoad(services);
    services->SetActive(false);
    g_services = Ref<GameObject>(services);
    CreateManager<GameController>("GameController");
    CreateManager<GameData>("GameData");
    // Achievements and daily quests; they begin once the record is loaded and the terms accepted.
    CreateProgressionControllers();
}
