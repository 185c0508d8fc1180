#pragma once
// Soccer mode: the fighters kick a ball into each other's gate while still boxing. It places the
// ball and the two gates, runs the clock, counts the goals and ends the match on the clock or on
// a life below 110. A goal stops the clock, shows "GOAL!" with cheers and confetti while the
// camera follows the ball in slow motion, and then play restarts from the spawn points with the
// clock, the scores and the lives carried over. The match adds it to its own object and writes
// the carried values into it before it starts.
#include <string>

#include "platform/core/Engine.h"

class Text;

class ModeCTRLSoccer : public ComponentOf<ModeCTRLSoccer> {
public:
    ModeCTRLSoccer() = default;
    ModeCTRLSoccer(const ModeCTRLSoccer&) = default;

    // Seconds left on the clock.
    float roundTime = 10;
    int m_leftScore = 0;
    int m_rightScore = 0;
    int m_leftLife = 0;
    int m_rightLife = 0;
    // Goals count and the clock runs; false from a goal until the arena is loaded again.
    bool gatesIsActive = true;

    int leftScore() const { return m_leftScore; }
    int rightScore() const { return m_rightScore; }
    int leftLife() const { return m_leftLife; }
    int rightLife() const { return m_rightLife; }
    // Store the value and show it: scores on their labels, lives as their bars' fill widths.
    void SetleftScore(int value);
    void SetrightScore(int value);
    void SetleftLife(int value);
    void SetrightLife(int value);

    // A goal: isItLeft true when the left fighter scored (the ball entered the right gate).
    void GoalDetected(bool isItLeft);

    void Start() override;
    void Update() override;

    // The clock label's text: the nearest whole second, halves to the even one.
    static std::string ClockText(float seconds);

    // Where the mode puts the ball and the gates.
    static constexpr float kBallX = 0, kBallY = 5;
    static constexpr float kGateX = 33.5f, kGateY = 2.8f;
    static constexpr int kDecidingLife = 110;  // a life below this ends the match

    // The panel's children.
    static constexpr int kLeftScore = 0;
    static constexpr int kRightScore = 1;
    static constexpr int kClock = 2;
    static constexpr int kLeftFace = 3;
    static constexpr int kRightFace = 4;
    static constexpr int kLeftLifeBar = 5;
    static constexpr int kRightLifeBar = 6;
    static constexpr int kBallSign = 7;

private:
    Sequence GoalSequence();
    GameObject* PanelChild(int child) const;
    void WriteLabel(int child, const std::string& text);
    void SetBarWidth(int bar, int value);
    void WriteClock();
    void ShowFaces();
    mutable bool m_panelReported = false;
};
