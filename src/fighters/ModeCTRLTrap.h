#pragma once
// Trap mode: both fighters box on a floor that turns against them. A patch of spikes shows up 4 s
// after the start and jumps to a new place every 10 s; a circular saw comes in from the left 15 s
// after the start, and a second one from the right once the match has been live for 40 s. Head
// hits, saw cuts and spikes all take life; the match ends when a fighter's life falls below 110.
// The match adds it to its own object and writes the carried lives and clock into it before it
// starts.
#include "platform/core/Engine.h"

class Image;

class ModeCTRLTrap : public ComponentOf<ModeCTRLTrap> {
public:
    ModeCTRLTrap() = default;
    ModeCTRLTrap(const ModeCTRLTrap&) = default;

    int m_leftLife = 791;
    int m_rightLife = 791;
    // Seconds the match has been live and not frozen; counts up and carries over a reload.
    float roundTime = 0;
    bool secondSaw = false;

    int leftLife() const { return m_leftLife; }
    int rightLife() const { return m_rightLife; }
    // Store the life and set the width of its bar's fill to it.
    void SetleftLife(int value);
    void SetrightLife(int value);

    void Start() override;
    void Update() override;

    // Spawns a saw at its start: (-40, -3.2) for the left saw, (40, -3.2) for the right one.
    static GameObject* PlaceSaw(bool left);
    // Spawns the spikes at x drawn from [-30, 30] on the floor line.
    static GameObject* PlaceSpikes();

    // The panel's children: the two fighters' faces, then the two life bars (fill as child 0).
    static constexpr int kLeftFace = 0;
    static constexpr int kRightFace = 1;
    static constexpr int kLeftLifeBar = 2;
    static constexpr int kRightLifeBar = 3;
    static constexpr int kDecidingLife = 109;  // a life at or below this ends the match

private:
    Sequence PlaceHazards();
    void SetBarWidth(int bar, int value);
    void ShowFaces();
    mutable bool m_panelReported = false;
};
