#pragma once
// The scripted player of --autoplay: the normal AI's decisions, played through the player's own
// control handlers (the on-screen buttons' handlers of the match controller), so the left fighter
// stays the player's: leftIsAi stays false, and results, statistics and boss rules count it as
// the player.
//
// Far from the opponent it leans forward and hops in with a punch held out; within reach it
// punches. Delays are drawn in real time like the AI's, from the match's seeded random source.
//
// In Trap mode it also minds the spikes, as a careful player would: it steps away from an armed
// patch near its feet, does not advance onto one lying between the fighters, and hops only once
// its body leans the way it means to go (a hop follows the lean, so a hop while still thrown back
// by a punch would carry it backwards onto whatever lies behind).
#include "platform/core/Engine.h"

class LeftBoxer;
class RightBoxer;

class ScriptedPlayer : public ComponentOf<ScriptedPlayer> {
public:
    // Retreat (lean back and hop away) and Hold (stand still) are played in Trap mode only.
    enum class State { None, Attack, Forward, Retreat, Hold };

    ScriptedPlayer() = default;
    ScriptedPlayer(const ScriptedPlayer&) = default;

    // The heads' distance below which it punches instead of advancing.
    float attackDistance = 8;
    float trapAttackDistance = 7;
    // Trap mode: how close (its body to the middle of the patch) armed spikes may come before it
    // steps away, and how far the body must lean, in degrees, before a hop.
    float spikesClearance = 6.5f;
    float trapHopLean = 3;
    bool hitting() const { return m_hitting; }
    State currentState() const { return m_state; }

    void Update() override;

    // Trap mode's choice, given the ordinary one, the two bodies' x and the x of the armed spikes.
    State TrapChoice(State ordinary, float playerX, float opponentX, float spikesX) const;

private:
    void Enter(State s);
    void Press();
    void Release();
    void HopWhenLeaning(LeftBoxer* left);
    Sequence PressStep(float delay);
    Sequence ReleaseStep(float delay);
    bool m_hitting = false;
    bool m_leaning = false;
    bool m_leaningBack = false;
    bool m_trap = false;
    // A hop pressed in Trap mode that waits for the body's lean.
    bool m_hopPending = false;
    State m_state = State::None;
};
