/*
 * Runs the life and stamina of two fighters and draws each value as the width of a bar in the
 * match's panel. Update settles a decided life first, then passes each side through
 * StaminaChecker, which tints, regenerates or knocks out. A knockout starts two sequences that
 * share the side's knockouted flag: Knockout clears it after its wait, and Blink stops when it
 * sees that. Both sides run the same code, with a bool choosing the members.
 */
#include "fighters/ModeCTRLReal.h"

#include <algorithm>

#include "match/InGameController.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kFullStamina = 100;
constexpr float kRegenStep = 0.2f;
constexpr float kRegenEvery = 0.01f;
constexpr int kDecidingLife = 99;  // a life at or below this ends the match
}  // namespace

// Walks from panel to bar to child 0 on each call and gives null if a link is absent. With no
// match or panel it returns quietly; a panel without the fill is logged once, hence the mutable
// flag in a const method.
Image* ModeCTRLReal::BarFill(int bar) const {
    InGameController* match = InGameController::instance;
    GameObject* panel = match ? match->UIRealMode.get() : nullptr;
    if (!panel) return nullptr;
    GameObject* holder = panel->ChildAt(bar);
    GameObject* fill = holder ? holder->ChildAt(0) : nullptr;
    Image* image = fill ? fill->GetComponent<Image>() : nullptr;
    if (!image && !m_panelReported) {
        m_panelReported = true;
        Log::Errorf("VESK| Real mode panel has no bar fill at child {}", bar);
    }
    return image;
}

void ModeCTRLReal::SetBarWidth(int bar, float value) {
    Image* fill = BarFill(bar);
    if (!fill) return;
    RectTransform* rt = fill->rectTransform();
    // A life can fall below 0 for the frame before the match is decided; the fill stays empty
    // rather than turning inside out.
    rt->sizeDelta = {std::max(value, 0.0f), rt->sizeDelta.y};
}

void ModeCTRLReal::SetleftLife(int value) {
    m_leftLife = value;
    SetBarWidth(kLeftLifeBar, static_cast<float>(value));
}
void ModeCTRLReal::SetrightLife(int value) {
    m_rightLife = value;
    SetBarWidth(kRightLifeBar, static_cast<float>(value));
}
void ModeCTRLReal::SetleftStamina(float value) {
    m_leftStamina = value;
    SetBarWidth(kLeftStaminaBar, value);
}
void ModeCTRLReal::SetrightStamina(float value) {
    m_rightStamina = value;
    SetBarWidth(kRightStaminaBar, value);
}

void ModeCTRLReal::Start() {
    leftStaminaSprite = BarFill(kLeftStaminaBar);
    rightStaminaSprite = BarFill(kRightStaminaBar);
    m_leftStamina = kFullStamina;
    m_rightStamina = kFullStamina;
}

void ModeCTRLReal::Update() {
    InGameController* match = InGameController::instance;
    if (!match || !match->gameIsLive || match->timeIsFreezed) return;
    // The left life is tested first, so when both are at 99 or less only the left one is set to 0
    // and RoundEnded runs once.
    if (m_leftLife <= kDecidingLife) {
        SetleftLife(0);
        match->RoundEnded();
    } else if (m_rightLife <= kDecidingLife) {
        SetrightLife(0);
        match->RoundEnded();
    }
    // Stamina comes back, tints its bar and knocks out the exhausted, once per live frame.
    if (!match->gameIsLive || match->timeIsFreezed) return;
    // The match state was read again because RoundEnded may have changed it; stamina moves only if
    // play still runs.
    LeftStaminaChecker();
    RightStaminaChecker();
}

bool ModeCTRLReal::StaminaTint(float s, Color& out) {
    if (s > 0 && s < 20)
        out = Color::RGB8(255, 0, 0);
    else if (s > 20 && s < 40)
        out = Color::RGB8(255, 128, 0);
    else if (s > 40 && s < 60)
        out = Color::RGB8(255, 255, 0);
    else if (s > 60 && s < 75)
        out = Color::RGB8(128, 255, 0);
    else if (s > 75)
        out = Color::RGB8(0, 255, 0);
    else
        return false;
    return true;
}

void ModeCTRLReal::LeftStaminaChecker() { StaminaChecker(true); }
void ModeCTRLReal::RightStaminaChecker() { StaminaChecker(false); }

void ModeCTRLReal::StaminaChecker(bool left) {
    const float stamina = left ? m_leftStamina : m_rightStamina;
    float& tempTime = left ? m_leftTempTime : m_rightTempTime;
    bool& knockouted = left ? m_leftKnockouted : m_rightKnockouted;
    Ref<Image>& sprite = left ? leftStaminaSprite : rightStaminaSprite;
    auto setStamina = [this, left](float v) { left ? SetleftStamina(v) : SetrightStamina(v); };

    // The band tint every call, the fighter down or not: the knockout blink shows over it.
    Color tint;
    if (sprite && StaminaTint(stamina, tint)) sprite->color = tint;
    tempTime += Time::deltaTime;
    // Strictly below 0: a fighter at exactly 0 regenerates instead. The refill to 100 keeps the
    // next call from starting another knockout.
    if (stamina < 0) {
        knockouted = true;
        setStamina(kFullStamina);
        StartSequence(Knockout(left));
    } else if (stamina < kFullStamina && tempTime > kRegenEvery) {
        // One step at most per call, and surplus time is dropped: a 0.016 s frame adds 0.2. From
        // 99.9 the value reaches 100.1, and the next call brings it back to 100.
        tempTime = 0;
        setStamina(stamina + kRegenStep);
    } else if (stamina > kFullStamina) {
        setStamina(kFullStamina);
    }
}

// KnockoutDetected gets false as the fighter goes down and true once the wait is over, if the
// match is still live. The flag is cleared either way, or Blink would never end.
Sequence ModeCTRLReal::Knockout(bool left) {
    if (InGameController::instance) InGameController::instance->KnockoutDetected(left, false);
    StartSequence(Blink(left));
    co_await Wait(4.0f);
    (left ? m_leftKnockouted : m_rightKnockouted) = false;
    // A fighter beaten meanwhile stays down on the result screens.
    InGameController* match = InGameController::instance;
    if (match && match->gameIsLive) match->KnockoutDetected(left, true);
}

Sequence ModeCTRLReal::Blink(bool left) {
    bool& knockouted = left ? m_leftKnockouted : m_rightKnockouted;
    Ref<Image>& sprite = left ? leftStaminaSprite : rightStaminaSprite;
    do {
        co_await WaitReal(0.1f);
        if (sprite) sprite->color = Color::RGB8(130, 0, 0);
        co_await WaitReal(0.1f);
        if (sprite) sprite->color = Color::RGB8(255, 0, 0);
    } while (knockouted);
}
