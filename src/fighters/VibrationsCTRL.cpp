/*
 * Turns haptic requests into rumble calls. A typed trigger checks the player's setting, then
 * Haptic starts PlayPattern, which walks through the pulses given by PatternOf; the two plain
 * triggers go directly to PlainVibration. Requests are dropped while m_serviceReady is false, and
 * an accepted one first ends the pattern still playing, so patterns never overlap.
 */
#include "fighters/VibrationsCTRL.h"

#include "platform/input/SdlEvents.h"
#include "save/GameData.h"

namespace {
// One pulse of a pattern: strengths, length, and the pause before the next pulse.
struct Pulse {
    float low, high;
    int ms;
    float gapAfter;
};
// Only the first count pulses are played, and a longer pattern needs a larger array. The gap after
// the last pulse is not used.
struct Pattern {
    Pulse pulses[3];
    int count;
};

Pattern PatternOf(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection: return {{{0.0f, 0.25f, 25, 0}}, 1};
        case HapticTypes::Success: return {{{0.15f, 0.45f, 60, 0.12f}, {0.3f, 0.7f, 90, 0}}, 2};
        case HapticTypes::Warning: return {{{0.45f, 0.55f, 90, 0.16f}, {0.45f, 0.55f, 90, 0}}, 2};
        case HapticTypes::Failure:
            return {{{0.6f, 0.8f, 70, 0.1f}, {0.6f, 0.8f, 70, 0.1f}, {0.7f, 0.9f, 110, 0}}, 3};
        case HapticTypes::LightImpact: return {{{0.2f, 0.3f, 40, 0}}, 1};
        case HapticTypes::MediumImpact: return {{{0.45f, 0.55f, 60, 0}}, 1};
        case HapticTypes::HeavyImpact: return {{{0.85f, 1.0f, 90, 0}}, 1};
        case HapticTypes::None: break;
    }
    // No pulses: PlayPattern ends at once, though Haptic has already stopped the earlier pattern.
    return {{}, 0};
}
}  // namespace

void VibrationsCTRL::Awake() {
    // The first instance wins. A later one removes its own object and never becomes ready, so its
    // OnDisable and OnDestroy leave the motors and the shared pointer alone.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void VibrationsCTRL::OnEnable() {
    if (instance == this) m_serviceReady = true;
}

void VibrationsCTRL::OnDisable() {
    if (!m_serviceReady) return;
    // Let go of the service: end any pattern and stop the motors.
    StopAllSequences();
    Rumble(0, 0, 0);
    m_serviceReady = false;
}

void VibrationsCTRL::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void VibrationsCTRL::Rumble(float low, float high, int ms) {
    if (RumbleOut)
        RumbleOut(low, high, ms);
    else
        Input::Rumble(low, high, ms);
}

bool VibrationsCTRL::VibrationSettingOn() {
    if (GameData::instance && GameData::instance->CurrSaveData) return GameData::instance->CurrSaveData->vibraEnabled();
    // Without a loaded save, the default of a fresh SaveData decides.
    return SaveData{}.vibraEnabled();
}

void VibrationsCTRL::PlainVibration() {
    if (!m_serviceReady) return;
    // Otherwise the next pulse of a running pattern would cut into this 0.4 s rumble.
    StopAllSequences();
    Rumble(1.0f, 1.0f, 400);
}

void VibrationsCTRL::Haptic(HapticTypes type, bool regularVibrate) {
    if (!m_serviceReady) return;
    if (regularVibrate) {
        PlainVibration();
        return;
    }
    // A new request replaces the pattern that is still playing.
    StopAllSequences();
    m_pattern = StartSequence(PlayPattern(type));
}

Sequence VibrationsCTRL::PlayPattern(HapticTypes type) {
    const Pattern p = PatternOf(type);
    for (int i = 0; i < p.count; ++i) {
        const Pulse& pulse = p.pulses[i];
        Rumble(pulse.low, pulse.high, pulse.ms);
        // The wait starts together with the pulse, so it covers both pulse and gap: the second
        // pulse of Success begins 0.06 + 0.12 = 0.18 s after the first. The last pulse ends by its
        // own length and needs no wait.
        if (i + 1 < p.count) {
            // Real time: slow motion and the pause menu do not stretch a pattern.
            co_await WaitReal(pulse.ms / 1000.0f + pulse.gapAfter);
        }
    }
}

void VibrationsCTRL::TriggerDefault() { PlainVibration(); }
void VibrationsCTRL::TriggerVibrate() { PlainVibration(); }

// The typed requests obey the player's vibration setting.
void VibrationsCTRL::TriggerSelection() {
    if (VibrationSettingOn()) Haptic(HapticTypes::Selection, false);
}
void VibrationsCTRL::TriggerSuccess() {
    if (VibrationSettingOn()) Haptic(HapticTypes::Success, false);
}
void VibrationsCTRL::TriggerWarning() {
    if (VibrationSettingOn()) Haptic(HapticTypes::Warning, false);
}
void VibrationsCTRL::TriggerFailure() {
    if (VibrationSettingOn()) Haptic(HapticTypes::Failure, false);
}
void VibrationsCTRL::TriggerLightImpact() {
    if (VibrationSettingOn()) Haptic(HapticTypes::LightImpact, false);
}
void VibrationsCTRL::TriggerMediumImpact() {
    if (VibrationSettingOn()) Haptic(HapticTypes::MediumImpact, false);
}
void VibrationsCTRL::TriggerHeavyImpact() {
    if (VibrationSettingOn()) Haptic(HapticTypes::HeavyImpact, false);
}
