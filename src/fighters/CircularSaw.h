#pragma once
// A circular saw that runs along the floor from one side of the arena to the other and wraps
// back to its start. It sits on the blade, the second child of the saw's root: the root carries
// the animator ("enabled", "goDown") and moves, the blade spins, and the root's third child (the
// sparks) shows while the saw runs. A fighter it touches while it runs is cut: a hit of power 20,
// a push away from the blade and the hit effects; then the saw sinks, comes back at its start
// after 3 s and runs again after 4 s.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class Animator;

class CircularSaw : public ComponentOf<CircularSaw> {
public:
    CircularSaw() = default;
    CircularSaw(const CircularSaw&) = default;

    bool isLeftSaw = true;
    bool sawEnabled = false;
    Ref<Animator> m_animCtrl;
    Ref<GameObject> m_levelPlane;
    // Moved every frame, not every second: frames are paced at 60, so 6 units a second.
    float sawSpeed = 0.1f;
    float sawStartPosition = -40;
    float sawLimit = 60;
    Ref<GameObject> bloodParticleFX;
    Ref<GameObject> hitWordsFX;
    Ref<GameObject> hitSparklesFX;
    std::vector<Sprite> wordFXs;
    // How far the blade turns for each unit it rolls, degrees (art only; faster than rolling).
    float spinPerUnit = 60;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(const Collision2D& touch) override;
    void OnCollisionEnter2D(const Collision2D& touch) override { OnTriggerEnter2D(touch); }
    void OnCloned(const CloneMap& map) override;

    // Off now, on again after delay seconds of game time. A new switch replaces the pending one,
    // so a saw held off (every frame outside the live match) never comes back on meanwhile.
    void SawSwitch(float delay);
    // Whether a switch is waiting to turn the saw back on.
    bool SwitchPending() const { return m_switch.IsRunning(); }

private:
    GameObject* SawRoot() const;
    void SetRunning(bool on);
    Sequence SwitchAfter(float delay);
    Sequence FindLevelPlane();
    Sequence ResetToStart();
    SequenceHandle m_switch;
    SequenceHandle m_reset;
};
