#pragma once
// The game's one way to the device's haptics. On the desktop the haptics service is the rumble of
// a connected gamepad: light, medium and heavy impacts are short rumbles of rising strength, the
// other typed requests short patterns of pulses, the plain vibration a longer rumble. Without a
// gamepad nothing happens. The typed requests respect the player's vibration setting; the two
// plain vibrations do not. Lives for the whole run.
#include <functional>

#include "platform/core/Engine.h"

enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

class VibrationsCTRL : public ComponentOf<VibrationsCTRL> {
public:
    static inline VibrationsCTRL* instance = nullptr;

    VibrationsCTRL() = default;
    VibrationsCTRL(const VibrationsCTRL&) = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void TriggerDefault();
    virtual void TriggerVibrate();
    virtual void TriggerSelection();
    virtual void TriggerSuccess();
    virtual void TriggerWarning();
    virtual void TriggerFailure();
    virtual void TriggerLightImpact();
    virtual void TriggerMediumImpact();
    virtual void TriggerHeavyImpact();

    // Where the rumble goes: (low-frequency strength, high-frequency strength, milliseconds),
    // strengths 0..1. Empty means the gamepad (Input::Rumble); tests put a recorder here.
    static inline std::function<void(float low, float high, int ms)> RumbleOut;

    bool serviceReady() const { return m_serviceReady; }

private:
    // A typed request; regularVibrate asks for the plain vibration instead of the type's pattern.
    void Haptic(HapticTypes type, bool regularVibrate);
    void PlainVibration();
    Sequence PlayPattern(HapticTypes type);
    static void Rumble(float low, float high, int ms);
    static bool VibrationSettingOn();

    bool m_serviceReady = false;
    SequenceHandle m_pattern;
};
