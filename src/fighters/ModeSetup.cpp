/*
 * Connects the match to its mode rules through function slots in MatchHooks. AddModeComponent adds
 * the component for the current mode and fills it from GameData; SaveCarryOver writes the same
 * fields back, so the two must be changed together. Values that neither copies start fresh with
 * each component. The mode is looked up when a hook is called, not when it is installed.
 */
#include "fighters/ModeSetup.h"

#include "app/GameController.h"
#include "fighters/ModeCTRLCrazy.h"
#include "fighters/ModeCTRLReal.h"
#include "fighters/ModeCTRLSoccer.h"
#include "fighters/ModeCTRLTrap.h"
#include "fighters/SoccerTemplates.h"
#include "fighters/HazardTemplates.h"
#include "fighters/SimpleAI.h"
#include "fighters/VibrationsCTRL.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "save/GameData.h"

namespace {
using Mode = GameController::GameMode;

// Falls back to Crazy mode when there is no GameController, so both hooks still have a case to
// run.
Mode CurrentMode() { return GameController::instance ? GameController::instance->_GameMode : Mode::CrazyMode; }

// Empty (logged) when there is no store to carry values through.
GameData* Store() {
    if (!GameData::instance) Log::Error("VESK| No game data store: the mode starts from its own defaults");
    return GameData::instance;
}

void AddCrazy(InGameController& match) {
    auto* mode = match.gameObject()->AddComponent<ModeCTRLCrazy>();
    // Without a store the clock and both scores keep the values the component was created with.
    if (GameData* store = Store()) {
        mode->roundTime = store->crazy_saved_roundTime;
        mode->SetleftScore(store->crazy_saved_leftScore);
        mode->SetrightScore(store->crazy_saved_rightScore);
    }
    match.m_currCrazyMode = mode;
}

void AddReal(InGameController& match) {
    auto* mode = match.gameObject()->AddComponent<ModeCTRLReal>();
    // Only the lives are carried. ModeCTRLReal refills stamina in its Start, so a reload gives
    // both fighters 100 again.
    if (GameData* store = Store()) {
        mode->SetleftLife(store->real_saved_leftLife);
        mode->SetrightLife(store->real_saved_rightLife);
    }
    match.m_currRealMode = mode;
}

void AddTrap(InGameController& match) {
    auto* mode = match.gameObject()->AddComponent<ModeCTRLTrap>();
    if (GameData* store = Store()) {
        mode->SetleftLife(store->trap_saved_leftLife);
        mode->SetrightLife(store->trap_saved_rightLife);
        // The clock must come along, or the right saw would wait another 40 s of live play after
        // each reload.
        mode->roundTime = store->trap_saved_roundTime;
    }
    match.m_currTrapMode = mode;
}

void AddSoccer(InGameController& match) {
    // gatesIsActive is not carried over: the new component's initial true lets goals count and the
    // clock run again after a goal.
    auto* mode = match.gameObject()->AddComponent<ModeCTRLSoccer>();
    if (GameData* store = Store()) {
        // Sets the field without touching the label; ModeCTRLSoccer draws the clock in its Start.
        mode->roundTime = store->soccer_saved_roundTime;
        mode->SetleftScore(store->soccer_saved_leftScore);
        mode->SetrightScore(store->soccer_saved_rightScore);
        mode->SetleftLife(store->soccer_saved_leftLife);
        mode->SetrightLife(store->soccer_saved_rightLife);
    }
    match.m_currSoccerMode = mode;
}
}  // namespace

void InstallModeHooks() {
    MatchHooks::AddModeComponent = [](InGameController& match) {
        switch (CurrentMode()) {
            case Mode::CrazyMode: AddCrazy(match); break;
            case Mode::RealMode:
            // Kick mode runs on the Real component, so the two modes also share
            // real_saved_leftLife and real_saved_rightLife.
            case Mode::KickMode: AddReal(match); break;
            case Mode::TrapMode: AddTrap(match); break;
            case Mode::SoccerMode: AddSoccer(match); break;
        }
    };

    MatchHooks::SaveCarryOver = [](InGameController& match) {
        // Reads the instance directly, since the message logged by Store() is about a mode that
        // starts. With no store, or no component for the current mode, nothing is written and the
        // stored values stay as they were.
        GameData* store = GameData::instance;
        switch (CurrentMode()) {
            case Mode::CrazyMode:
                if (store && match.m_currCrazyMode) {
                    store->crazy_saved_roundTime = match.m_currCrazyMode->roundTime;
                    store->crazy_saved_leftScore = match.m_currCrazyMode->m_leftScore;
                    store->crazy_saved_rightScore = match.m_currCrazyMode->m_rightScore;
                }
                break;
            case Mode::RealMode:
            case Mode::KickMode:
                if (store && match.m_currRealMode) {
                    store->real_saved_leftLife = match.m_currRealMode->m_leftLife;
                    store->real_saved_rightLife = match.m_currRealMode->m_rightLife;
                }
                break;
            case Mode::TrapMode:
                if (store && match.m_currTrapMode) {
                    store->trap_saved_leftLife = match.m_currTrapMode->m_leftLife;
                    store->trap_saved_rightLife = match.m_currTrapMode->m_rightLife;
                    store->trap_saved_roundTime = match.m_currTrapMode->roundTime;
                }
                break;
            case Mode::SoccerMode:
                if (store && match.m_currSoccerMode) {
                    const ModeCTRLSoccer& m = *match.m_currSoccerMode;
                    store->soccer_saved_roundTime = m.roundTime;
                    store->soccer_saved_leftScore = m.m_leftScore;
                    store->soccer_saved_rightScore = m.m_rightScore;
                    store->soccer_saved_leftLife = m.m_leftLife;
                    store->soccer_saved_rightLife = m.m_rightLife;
                }
                break;
        }
    };

    MatchHooks::AddAI = [](GameObject* rigRoot, bool) {
        // The AI finds its side by itself once the rig is set up.
        if (rigRoot) rigRoot->AddComponent<SimpleAI>();
    };

    RegisterHazardTemplates();
    RegisterSoccerTemplates();

    // The haptics manager lives for the whole run.
    if (!VibrationsCTRL::instance) {
        // An instance that already exists is kept, and no second object is made.
        GameObject* obj = GameObject::Create("VibrationsCTRL");
        obj->AddComponent<VibrationsCTRL>();
    }
}
