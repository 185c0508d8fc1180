#include "match/ScriptedPlayer.h"

#include "app/GameController.h"
#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "match/InGameController.h"
#include "platform/system/Random.h"
#include "save/GameData.h"

namespace {
bool FourButtons() {
    GameData* gd = GameData::instance;
    return !gd || !gd->CurrSaveData || gd->CurrSaveData->FourButtonController();
}
}  // namespace

void ScriptedPlayer::Update() {
    InGameController* match = InGameController::instance;
    if (!match || match->leftIsAi) return;
    LeftBoxer* left = match->_leftBoxer.get();
    RightBoxer* right = match->_rightBoxer.get();
    GameObject* leftHead = left ? left->gameObject()->ChildAt(0) : nullptr;
    GameObject* rightHead = right ? right->gameObject()->ChildAt(0) : nullptr;
    if (!leftHead || !rightHead || m_hitting) return;
    // Nothing to decide while input is frozen or the fighter may not act.
    if (match->timeIsFreezed || !left->boxerEnabled || !match->gameIsLive) return;
    const float d = rightHead->position().x - leftHead->position().x;
    const bool trap = GameController::instance && GameController::instance->_GameMode == GameController::GameMode::TrapMode;
    m_hitting = true;
    Enter(d < (trap ? trapAttackDistance : attackDistance) ? State::Attack : State::Forward);
}

void ScriptedPlayer::Enter(State s) {
    StopAllSequences();
    m_state = s;
    // The normal AI's timings: a quick press, a short hold when attacking, a longer one advancing.
    const float press = Random::Range(0.05f, 0.3f);
    const float release = s == State::Attack ? Random::Range(0.6f, 0.9f) : Random::Range(1.5f, 1.8f);
    InGameController* match = InGameController::instance;
    if (match && FourButtons()) {
        // Advancing leans towards the opponent; attacking stands up straight again.
        const bool lean = s == State::Forward;
        if (lean && !m_leaning) match->LeftButtonForwardDown();
        if (!lean && m_leaning) match->LeftButtonForwardUp();
        m_leaning = lean;
    }
    StartSequence(PressStep(press));
    StartSequence(ReleaseStep(release));
}

void ScriptedPlayer::Press() {
    InGameController* match = InGameController::instance;
    if (!match) return;
    if (FourButtons()) {
        if (m_state == State::Forward) match->RightButtonBackDown();
        match->RightButtonForwardDown();
    } else {
        match->LeftButtonForwardDown();
    }
}

void ScriptedPlayer::Release() {
    InGameController* match = InGameController::instance;
    if (!match) return;
    if (FourButtons()) {
        if (match->m_rightBackPressed) match->RightButtonBackUp();
        if (match->m_rightForwPressed) match->RightButtonForwardUp();
    } else if (match->m_leftForwPressed) {
        match->LeftButtonForwardUp();
    }
}

Sequence ScriptedPlayer::PressStep(float delay) {
    co_await WaitReal(delay);
    Press();
}

Sequence ScriptedPlayer::ReleaseStep(float delay) {
    co_await WaitReal(delay);
    m_hitting = false;
    Release();
}
