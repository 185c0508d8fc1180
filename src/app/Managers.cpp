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

void CreateLongLivedManagers() {
    CreateManager<GameController>("GameController");
    CreateManager<GameData>("GameData");
    // Achievements and daily quests; they begin once the record is loaded and the terms accepted.
    CreateProgressionControllers();
}
