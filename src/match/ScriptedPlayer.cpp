#include "match/ScriptedPlayer.h"

#include <cmath>

#include "app/GameController.h"
#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "fighters/Spikes.h"
#include "match/InGameController.h"
#include "platform/system/Random.h"
#include "save/GameData.h"

namespace {
bool FourButtons() {
    GameData* gd = GameData::instance;
    return !gd || !gd->CurrSaveData || gd->CurrSaveData->FourButtonController();
}

// The armed patch of spikes (none while they are sunk after a strike).
const Spikes* ArmedSpikes() {
    for (const Spikes* s : Engine::Get().FindObjectsOfType<Spikes>())
        if (s->spikeEnabled) return s;
    return nullptr;
}
}  // namespace

void ScriptedPlayer::Update() {
    InGameController* match = InGameController::instance;
    if (!match || match->leftIsAi) return;
    LeftBoxer* left = match->_leftBoxer.get();
    RightBoxer* right = match->_rightBoxer.get();
    GameObject* leftHead = left ? left->gameObject()->ChildAt(0) : nullptr;
    GameObject* rightHead = right ? right->gameObject()->ChildAt(0) : nullptr;
    if (!leftHead || !rightHead) return;
    // Nothing to decide while input is frozen or the fighter may not act.
    if (match->timeIsFreezed || !left->boxerEnabled || !match->gameIsLive) return;
    if (m_hopPending) HopWhenLeaning(left);
    if (m_hitting) return;
    const float d = rightHead->position().x - leftHead->position().x;
    m_trap = GameController::instance && GameController::instance->_GameMode == GameController::GameMode::TrapMode;
    State next = d < (m_trap ? trapAttackDistance : attackDistance) ? State::Attack : State::Forward;
    if (m_trap && left->bodyRB2D && right->bodyRB2D)
        if (const Spikes* spikes = ArmedSpikes())
            next = TrapChoice(next, left->bodyRB2D->position().x, right->bodyRB2D->position().x,
                              spikes->gameObject()->root()->position().x);
    m_hitting = true;
    Enter(next);
}

ScriptedPlayer::State ScriptedPlayer::TrapChoice(State ordinary, float playerX, float opponentX, float spikesX) const {
    const float gap = spikesX - playerX;
    // Too close: away from the patch, backwards if it lies ahead, forwards if behind.
    if (std::fabs(gap) < spikesClearance) return gap > 0 ? State::Retreat : State::Forward;
    // Ahead, between the fighters, and a hop or two away: punch from here or wait, never advance.
    const float hopReach = 2;
    if (gap > 0 && spikesX < opponentX && gap < spikesClearance + hopReach && ordinary == State::Forward)
        return State::Hold;
    return ordinary;
}

void ScriptedPlayer::Enter(State s) {
    StopAllSequences();
    m_state = s;
    // The normal AI's timings: a quick press, a short hold when attacking, a longer one advancing.
    // A step back is a short lean and hop, a wait shorter still.
    const float press = Random::Range(0.05f, 0.3f);
    float release = s == State::Attack ? Random::Range(0.6f, 0.9f) : Random::Range(1.5f, 1.8f);
    if (s == State::Retreat) release = 0.8f;
    if (s == State::Hold) release = 0.3f;
    InGameController* match = InGameController::instance;
    if (match && FourButtons()) {
        // Advancing leans towards the opponent, stepping back away from it; attacking stands up
        // straight again.
        const bool lean = s == State::Forward;
        if (lean && !m_leaning) match->LeftButtonForwardDown();
        if (!lean && m_leaning) match->LeftButtonForwardUp();
        m_leaning = lean;
        const bool back = s == State::Retreat;
        if (back && !m_leaningBack) match->LeftButtonBackDown();
        if (!back && m_leaningBack) match->LeftButtonBackUp();
        m_leaningBack = back;
    }
    if (s != State::Hold) StartSequence(PressStep(press));
    StartSequence(ReleaseStep(release));
}

void ScriptedPlayer::Press() {
    InGameController* match = InGameController::instance;
    if (!match) return;
    if (FourButtons()) {
        const bool hop = m_state == State::Forward || m_state == State::Retreat;
        if (hop && m_trap) m_hopPending = true;
        else if (hop) match->RightButtonBackDown();
        if (m_state != State::Retreat) match->RightButtonForwardDown();
    } else {
        match->LeftButtonForwardDown();
    }
}

void ScriptedPlayer::HopWhenLeaning(LeftBoxer* left) {
    // The left fighter's rotation is positive leaning back, away from the opponent.
    const float tilt = left->bodyRotation();
    const bool ready = m_state == State::Retreat ? tilt > trapHopLean : tilt < -trapHopLean;
    if (!ready) return;
    m_hopPending = false;
    if (InGameController* match = InGameController::instance) match->RightButtonBackDown();
}

void ScriptedPlayer::Release() {
    m_hopPending = false;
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
