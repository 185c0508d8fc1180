#pragma once
// Crazy mode: a timed round in which every head hit scores a point for the hitter. Holds the two
// scores and the round clock, shows them on the Crazy-mode panel, and ends the round when the
// clock runs out. The match adds it to its own object and writes the carried values into it
// before it starts.
#include <string>

#include "platform/core/Engine.h"

class Text;

class ModeCTRLCrazy : public ComponentOf<ModeCTRLCrazy> {
public:
    ModeCTRLCrazy() = default;
    ModeCTRLCrazy(const ModeCTRLCrazy&) = default;

    // Seconds left in the round.
    float roundTime = 60;
    int m_leftScore = 0;
    int m_rightScore = 0;

    int leftScore() const { return m_leftScore; }
    int rightScore() const { return m_rightScore; }
    // Store the score and write it to its label.
    void SetleftScore(int value);
    void SetrightScore(int value);

    void Start() override;
    void Update() override;

    // The clock label's text for a time left: the nearest whole second, halves to the even one.
    static std::string ClockText(float seconds);

    // The panel's labels: child 0 the left score, child 1 the right score, child 2 the clock
    // panel (its child 0 the clock).
    static constexpr int kLeftScoreChild = 0;
    static constexpr int kRightScoreChild = 1;
    static constexpr int kClockPanelChild = 2;

private:
    Text* PanelText(int child, bool clock) const;
    void WriteClock();
    mutable bool m_panelReported = false;
};
