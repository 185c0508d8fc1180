#pragma once
// A patch of steel spikes on the floor. Every 10 s of game time, while the match is live, it
// jumps to a new place and arms itself again. A fighter that touches it while it is armed and the
// match is live is struck once: a hit of power 150, a knockout of 4 s, a push away from the
// spikes and the hit effects; the spikes then sink ("hide") until their next move.
//
// The spikes hide their own root to move it, and hiding an object ends the timed sequences of
// everything beneath it. So the move loop and the knockout recoveries run on a small keeper
// object beside the spikes, which goes when the spikes go.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class Animator;
class SpikesClock;

class Spikes : public ComponentOf<Spikes> {
public:
    Spikes() = default;
    Spikes(const Spikes&) = default;

    bool spikeEnabled = true;
    Ref<GameObject> bloodParticleFX;
    Ref<GameObject> hitWordsFX;
    Ref<GameObject> hitSparklesFX;
    Ref<Animator> CurrentAnimator;
    std::vector<Sprite> wordFXs;
    Ref<GameObject> m_levelPlane;

    // Range of the places the spikes jump to, and how often.
    static constexpr float kMinX = -30, kMaxX = 30, kFloorY = -3.2f, kMoveEvery = 10, kKnockout = 4;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(const Collision2D& touch) override;
    void OnCollisionEnter2D(const Collision2D& touch) override { OnTriggerEnter2D(touch); }
    void OnCloned(const CloneMap& map) override;

    // One move: a new x, the root hidden, moved, shown again, armed. Only while the match is live.
    void MoveOnce();
    // A knockout recovery is waiting for the fighter (left true for the left one).
    bool RecoveryPending(bool left) const;

private:
    friend class SpikesClock;
    static Sequence MoveLoop(Ref<Spikes> self);
    static Sequence Recover(bool left);
    Ref<SpikesClock> m_clock;
    SequenceHandle m_recovery[2];
};

// The keeper of the spikes' timed sequences (see above); it carries no behaviour of its own.
class SpikesClock : public ComponentOf<SpikesClock> {};
