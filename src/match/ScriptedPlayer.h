#pragma once
// The scripted player of --autoplay: the normal AI's decisions, played through the player's own
// control handlers (the on-screen buttons' handlers of the match controller), so the left fighter
// stays the player's: leftIsAi stays false, and results, statistics and boss rules count it as
// the player.
//
// Far from the opponent it leans forward and hops in with a punch held out; within reach it
// punches. Delays are drawn in real time like the AI's, from the match's seeded random source.
#include "platform/core/Engine.h"

class ScriptedPlayer : public ComponentOf<ScriptedPlayer> {
public:
    enum class State { None, Attack, Forward };

    ScriptedPlayer() = default;
    ScriptedPlayer(const ScriptedPlayer&) = default;

    // The heads' distance below which it punches instead of advancing: closer in, except in Trap
    // mode, where standing off keeps it clear of the hazards it would be pushed onto.
    float attackDistance = 8;
    float trapAttackDistance = 10;
    bool hitting() const { return m_hitting; }
    State currentState() const { return m_state; }

    void Update() override;

private:
    void Enter(State s);
    void Press();
    void Release();
    Sequence PressStep(float delay);
    Sequence ReleaseStep(float delay);
    bool m_hitting = false;
    bool m_leaning = false;
    State m_state = State::None;
};
