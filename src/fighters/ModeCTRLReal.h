#pragma once
// Real mode (and Kick mode, which plays by its rules): each fighter has a life bar and a stamina
// bar. Head hits take life and the match ends when a life falls below 100; each punch costs its
// thrower stamina, which comes back a little every frame, and an exhausted fighter is knocked out
// for four seconds while its bar blinks. The match adds it to its own object and writes the
// carried lives into it before it starts.
#include "platform/core/Engine.h"

class Image;

class ModeCTRLReal : public ComponentOf<ModeCTRLReal> {
public:
    ModeCTRLReal() = default;
    ModeCTRLReal(const ModeCTRLReal&) = default;

    // The fills of the two stamina bars, tinted by the stamina checkers.
    Ref<Image> leftStaminaSprite;
    Ref<Image> rightStaminaSprite;
    // Time gathered towards the next stamina regeneration step.
    float m_leftTempTime = 0;
    float m_rightTempTime = 0;
    // Down from exhaustion; keeps the bar blinking.
    bool m_leftKnockouted = false;
    bool m_rightKnockouted = false;
    int m_leftLife = 735;
    int m_rightLife = 735;
    float m_leftStamina = 100;
    float m_rightStamina = 100;

    // Every change of the four values goes through the setters, which also set the width of the
    // matching bar's fill to the value.
    int leftLife() const { return m_leftLife; }
    int rightLife() const { return m_rightLife; }
    float leftStamina() const { return m_leftStamina; }
    float rightStamina() const { return m_rightStamina; }
    void SetleftLife(int value);
    void SetrightLife(int value);
    void SetleftStamina(float value);
    void SetrightStamina(float value);

    // One step of a fighter's stamina: tint by band, regenerate, knock out when exhausted.
    void LeftStaminaChecker();
    void RightStaminaChecker();

    void Start() override;
    void Update() override;

    // The panel's bars, each with its fill as child 0.
    static constexpr int kLeftLifeBar = 0;
    static constexpr int kRightLifeBar = 1;
    static constexpr int kLeftStaminaBar = 2;
    static constexpr int kRightStaminaBar = 3;

    // The tint of a stamina fill for a value, or false where the tint stays as it is (exactly on
    // a band's edge, or below 0).
    static bool StaminaTint(float stamina, Color& out);

private:
    void StaminaChecker(bool left);
    void SetBarWidth(int bar, float value);
    Image* BarFill(int bar) const;
    Sequence Knockout(bool left);
    Sequence Blink(bool left);
    mutable bool m_panelReported = false;
};
