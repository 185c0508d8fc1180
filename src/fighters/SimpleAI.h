#pragma once
// The AI opponent: drives a fighter by pressing and releasing its punch, as a player would. Every
// frame it looks at the distance between the two heads and at its fighter's lean, picks Attack,
// Forward or Idle, and plays that state's press-and-release pattern with random real-time
// delays. A press is also a hop along the fighter's lean, so pressing is how it moves.
//
// The easy AI pauses after attacking or advancing and holds its punch for seconds when it
// advances; the normal AI chains its moves. A player meets the easy AI until five wins against it.
//
// On the left fighter it plays by the same rules and every press also jumps (with the
// four-button layout a left punch alone never hops).
#include "platform/core/Engine.h"

class LeftBoxer;
class RightBoxer;

class SimpleAI : public ComponentOf<SimpleAI> {
public:
    enum class State { None, Attack, Forward, Idle };

    SimpleAI() = default;
    SimpleAI(const SimpleAI&) = default;

    bool dumbAI = true;
    bool dumbAICanMove = true;
    bool m_itIsLeft = false;
    bool twoXtwoMode = false;
    bool m_aiHitting = false;
    Ref<RightBoxer> m_RightBoxer;
    Ref<LeftBoxer> m_LeftBoxer;

    void Start() override;
    void Update() override;

    // The frame rule: d is the right head's x minus the left head's x (signed), lean is positive
    // towards the opponent.
    static State ChooseState(float d, float lean);
    // The state entered last (None before the first).
    State currentState() const { return m_state; }
    // Both sides were found (the rigs are set up).
    bool sidesFound() const { return m_sidesFound; }

    // The win count from which the player meets the normal AI.
    static constexpr int kNormalFromWins = 5;

private:
    bool FindSides();
    void EnterState(State s);
    bool TimeFrozen() const;
    void Press();
    void Release();
    Sequence PressStep(float delay);
    Sequence ReleaseStep(float delay);
    Sequence PauseStep(float delay);

    bool m_sidesFound = false;
    Ref<GameObject> m_leftHead;
    Ref<GameObject> m_rightHead;
    State m_state = State::None;
};
