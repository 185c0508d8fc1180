#pragma once
// A booted game (global controller, store, record) and a live match whose controller keeps its
// flags, mode component and fighters but runs none of its own set-up, so the fight rules can be
// driven directly. The hooks the rules call out through are recorded.
#include <string>
#include <vector>

#include "app/GameController.h"
#include "fighters/BoxerTemplates.h"
#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "fighters/ModeCTRLCrazy.h"
#include "fighters/ModeCTRLReal.h"
#include "fighters/ModeCTRLSoccer.h"
#include "fighters/ModeCTRLTrap.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "match/MatchReport.h"
#include "match/CameraCTRL.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "save/SaveFixture.h"

// The match controller without its scene set-up.
class RulesOnlyMatch : public InGameController {
public:
    void Awake() override { instance = this; }
    void Start() override {}
    void Update() override {}
};

class HitFixture : public SaveFixture {
protected:
    using GM = GameController::GameMode;

    void SetUp() override {
        SaveFixture::SetUp();
        Boot();
        MatchReport::Get().Clear();
        MatchHooks::NotifyCombo = [this] { ++comboNotes; };
        MatchHooks::TakeScreenShotNOW = [this] { ++screenshots; };
        MatchHooks::RunningTutorialType = [this] { return tutorialType; };
        MatchHooks::CalculateGameResultForQuickMatches = [this](InGameController&) { results.push_back("quick"); };
        MatchHooks::CalculateStoryResult = [this](InGameController&) { results.push_back("story"); };
        MatchHooks::CalculateMissionResult = [this](InGameController&) { results.push_back("mission"); };
        MatchHooks::CalculateNetLeagueResult = [this](InGameController&) { results.push_back("league"); };
    }
    void TearDown() override {
        MatchHooks::NotifyCombo = nullptr;
        MatchHooks::TakeScreenShotNOW = nullptr;
        MatchHooks::RunningTutorialType = nullptr;
        MatchHooks::CalculateGameResultForQuickMatches = nullptr;
        MatchHooks::CalculateStoryResult = nullptr;
        MatchHooks::CalculateMissionResult = nullptr;
        MatchHooks::CalculateNetLeagueResult = nullptr;
        InGameController::instance = nullptr;
        MatchReport::Get().Clear();
        SaveFixture::TearDown();
    }

    // A live match of the mode with its real mode component.
    void Match(GM mode, bool boss = false, bool leftIsAi = false) {
        GameController::instance->_GameMode = mode;
        crazy = nullptr;
        real = nullptr;
        trap = nullptr;
        soccer = nullptr;
        GameObject* o = GameObject::Create("InGameController");
        match = o->AddComponent<RulesOnlyMatch>();
        match->itIsBossFight = boss;
        match->leftIsAi = leftIsAi;
        match->m_aiLeft = leftIsAi;
        if (mode == GM::CrazyMode) {
            crazy = o->AddComponent<ModeCTRLCrazy>();
            crazy->roundTime = 1000;
            match->m_currCrazyMode = crazy;
        } else if (mode == GM::RealMode || mode == GM::KickMode) {
            real = o->AddComponent<ModeCTRLReal>();
            match->m_currRealMode = real;
        } else if (mode == GM::TrapMode) {
            trap = o->AddComponent<ModeCTRLTrap>();
            match->m_currTrapMode = trap;
        } else if (mode == GM::SoccerMode) {
            // A new match's lives, and a clock that does not run out during a test.
            soccer = o->AddComponent<ModeCTRLSoccer>();
            soccer->roundTime = 1000;
            soccer->SetleftLife(791);
            soccer->SetrightLife(791);
            match->m_currSoccerMode = soccer;
        }
        match->gameIsLive = true;
        Frame();
        // The rules only: no hazards come into the arena unless a test asks for them.
        if (trap && !placeHazards) trap->StopAllSequences();
    }
    SaveData& Record() { return *GameData::instance->CurrSaveData; }

    // The arena scene, so that a reload of the active scene has something to load.
    void ArenaScene() {
        Engine::Get().RegisterScene("Arena_Scene", [] {});
        Engine::Get().LoadSceneNow("Arena_Scene");
    }
    // A floor and both fighters, standing apart.
    void Fighters() {
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(Layers::Ground);
        floor->SetPosition({0, -4.2f});
        floor->AddComponent<BoxCollider2D>()->SetSize({84, 2});
        left = SpawnLeftRig(BoxerPrefab(leftId), {-8, 0});
        right = SpawnRightRig(BoxerPrefab(rightId), {8, 0});
        match->_leftBoxer = left;
        match->_rightBoxer = right;
        Frame();
    }
    // The main camera with its controller.
    CameraCTRL* MainCamera() {
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->AddComponent<Camera>()->orthographicSize = 20;
        cam = o->AddComponent<CameraCTRL>();
        return cam;
    }

    RulesOnlyMatch* match = nullptr;
    Ref<LeftBoxer> left;
    Ref<RightBoxer> right;
    CameraCTRL* cam = nullptr;
    ModeCTRLCrazy* crazy = nullptr;
    ModeCTRLReal* real = nullptr;
    ModeCTRLTrap* trap = nullptr;
    ModeCTRLSoccer* soccer = nullptr;
    int leftId = 0, rightId = 1;
    bool placeHazards = false;
    int comboNotes = 0, screenshots = 0;
    int tutorialType = -1;
    std::vector<std::string> results;
};
