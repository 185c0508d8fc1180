/*
 * Once per frame Update finds both fighters, measures their gap and its own fighter's lean, and,
 * if no pattern is under way, lets ChooseState pick a state and EnterState play it. EnterState
 * starts delayed steps that press and release the punch and, for some easy states, hold back the
 * next choice. Two flags gate the cycle: Update sets m_aiHitting and ReleaseStep clears it, while
 * PauseStep keeps dumbAICanMove false until its delay is over.
 */
#include "fighters/SimpleAI.h"

#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "match/InGameController.h"
#include "platform/system/Random.h"
#include "save/GameData.h"

namespace {
constexpr float kAttackDistance = 10;

struct Range {
    float min, max;
};
// Every delay counts from the moment the state is entered, so the later of release and pause
// decides when the next state may begin. An easy attack released at 0.55 s with a pause of 2 s
// chooses again at 2 s. pauseFor is read only when pause is set.
struct Pattern {
    Range press, release;
    bool pause;
    Range pauseFor;
};

// Delays in seconds of real time, drawn uniformly with both ends included.
Pattern PatternFor(SimpleAI::State s, bool easy) {
    switch (s) {
        case SimpleAI::State::Attack:
            return easy ? Pattern{{0.1f, 0.4f}, {0.5f, 0.6f}, true, {1, 3}}
                        : Pattern{{0.05f, 0.3f}, {0.6f, 0.9f}, false, {}};
        case SimpleAI::State::Forward:
            return easy ? Pattern{{0.5f, 0.8f}, {5.6f, 7.2f}, true, {1, 3}}
                        : Pattern{{0.05f, 0.3f}, {1.5f, 1.8f}, false, {}};
        case SimpleAI::State::Idle:
        case SimpleAI::State::None:
            break;
    }
    // Here the release comes before the press. With release 0.7 and press 2.5, the AI chooses
    // again at 0.7 s, and the StopAllSequences in EnterState drops the press that was still due.
    return Pattern{{2, 3}, {0.6f, 0.75f}, false, {}};
}

// The head is child 0 of a rig's root.
Ref<GameObject> HeadOf(GameObject* root) { return root ? Ref<GameObject>(root->ChildAt(0)) : Ref<GameObject>(); }
}  // namespace

// A gap of 9.9 gives Attack whatever the lean. At exactly 10 the lean decides: 3 gives Forward, 0
// gives Idle.
SimpleAI::State SimpleAI::ChooseState(float d, float lean) {
    // Any crossing of the fighters (d negative) is an attack too.
    if (d < kAttackDistance) return State::Attack;
    if (lean > 0) return State::Forward;
    return State::Idle;
}

// The win count is read once, here; without a loaded save dumbAI keeps its value.
void SimpleAI::Start() {
    GameData* store = GameData::instance;
    if (store && store->CurrSaveData && store->CurrSaveData->Stat_WinToAI >= kNormalFromWins) dumbAI = false;
}

// True means the side is known, not that both heads were found, so Update still checks them.
bool SimpleAI::FindSides() {
    // The side is known once the rig this AI sits on has set itself up.
    if (!m_sidesFound) {
        auto* left = gameObject()->GetComponent<LeftBoxer>();
        auto* right = gameObject()->GetComponent<RightBoxer>();
        if (left && left->enabled() && left->groundCheck)
            m_itIsLeft = true;
        else if (right && right->enabled() && right->setUpDone())
            m_itIsLeft = false;
        else
            return false;
        m_sidesFound = true;
    }
    // The fighters are the roots tagged "Left" and "Right"; looked up again while one is missing.
    if (!m_leftHead || !m_LeftBoxer) {
        Ref<GameObject> root = FindWithTag("Left");
        m_LeftBoxer = root ? root->GetComponent<LeftBoxer>() : nullptr;
        m_leftHead = HeadOf(root.get());
    }
    if (!m_rightHead) {
        Ref<GameObject> root = FindWithTag("Right");
        m_RightBoxer = root ? root->GetComponent<RightBoxer>() : nullptr;
        m_rightHead = HeadOf(root.get());
    }
    return true;
}

void SimpleAI::Update() {
    if (!FindSides()) return;
    // A removed fighter (the end of a match takes the opponent away) leaves empty references:
    // nothing to look at this frame.
    GameObject* leftHead = m_leftHead.get();
    GameObject* rightHead = m_rightHead.get();
    if (!leftHead || !rightHead) return;
    float lean = 0;
    if (m_itIsLeft) {
        LeftBoxer* own = m_LeftBoxer.get();
        if (!own) return;
        // The left fighter's opponent stands towards positive x, so the sign is turned: a rotation
        // of -5 becomes a lean of 5.
        lean = -own->bodyRotation();
    } else {
        RightBoxer* own = m_RightBoxer.get();
        if (!own) return;
        lean = own->bodyRotation();
    }
    const float d = rightHead->position().x - leftHead->position().x;
    if (twoXtwoMode) return;
    if (m_aiHitting || !dumbAICanMove) return;
    // Without this flag the next frame would enter a state again and cancel the press before it
    // came due.
    m_aiHitting = true;
    EnterState(ChooseState(d, lean));
}

void SimpleAI::EnterState(State s) {
    StopAllSequences();
    m_state = s;
    if (!dumbAI) dumbAICanMove = true;
    const Pattern p = PatternFor(s, dumbAI);
    const float press = Random::Range(p.press.min, p.press.max);
    const float release = Random::Range(p.release.min, p.release.max);
    StartSequence(PressStep(press));
    StartSequence(ReleaseStep(release));
    if (p.pause) StartSequence(PauseStep(Random::Range(p.pauseFor.min, p.pauseFor.max)));
}

bool SimpleAI::TimeFrozen() const { return InGameController::instance && InGameController::instance->timeIsFreezed; }

void SimpleAI::Press() {
    // The delays run on in real time while the match is frozen, so a press that comes due then is
    // dropped, not postponed.
    if (TimeFrozen()) return;
    if (m_itIsLeft) {
        if (LeftBoxer* own = m_LeftBoxer.get()) {
            own->PunchButton();
            own->Jump();
        }
    } else if (RightBoxer* own = m_RightBoxer.get()) {
        own->PunchButton();
    }
}

void SimpleAI::Release() {
    if (TimeFrozen()) return;
    if (m_itIsLeft) {
        if (LeftBoxer* own = m_LeftBoxer.get()) own->PunchButtonUp();
    } else if (RightBoxer* own = m_RightBoxer.get()) {
        own->PunchButtonUp();
    }
}

Sequence SimpleAI::PressStep(float delay) {
    co_await WaitReal(delay);
    Press();
}

Sequence SimpleAI::ReleaseStep(float delay) {
    co_await WaitReal(delay);
    // Cleared even when Release does nothing in frozen time; otherwise the AI would never choose
    // again.
    m_aiHitting = false;
    Release();
}

Sequence SimpleAI::PauseStep(float delay) {
    dumbAICanMove = false;
    co_await WaitReal(delay);
    dumbAICanMove = true;
}
