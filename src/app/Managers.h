#pragma once
// The boot scene's long-lived managers, created in order as surviving singletons:
// GameController (clock, catalogues), then GameData (the save). Call once at start-up, before
// the first frame and before loading the first scene; the managers run their first frame with
// the first Engine::Frame.
void CreateLongLivedManagers();
// The services object "_GameManagerGO" made with them: inactive until the services start
// (LoadingCTRL). Null before CreateLongLivedManagers.
class GameObject;
GameObject* GameManagerGO();
