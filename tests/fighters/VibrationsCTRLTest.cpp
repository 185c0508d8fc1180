/*
 * Checks which vibration requests reach the device and how strong they are. The fixture swaps the
 * manager's output for a recorder, so each test makes requests, runs frames where pulses come
 * later, and reads the list of rumbles. The output hook and the manager's instance are static and
 * shared by the whole test program, so the fixture has to clear both after each test.
 */
#include "fighters/VibrationsCTRL.h"

#include <vector>

#include "fighters/ModeFixture.h"

namespace {
class VibrationsTest : public ModeFixture {
protected:
    void SetUp() override {
        ModeFixture::SetUp();
        // The recorder captures this fixture, so it must not stay installed once the test is over;
        // TearDown removes it first.
        VibrationsCTRL::RumbleOut = [this](float low, float high, int ms) { rumbles.push_back({low, high, ms}); };
        haptics = GameObject::Create("VibrationsCTRL")->AddComponent<VibrationsCTRL>();
    }
    void TearDown() override {
        VibrationsCTRL::RumbleOut = nullptr;
        ModeFixture::TearDown();
        VibrationsCTRL::instance = nullptr;
    }
    struct Rumble {
        float low, high;
        int ms;
    };
    std::vector<Rumble> rumbles;
    VibrationsCTRL* haptics = nullptr;
};

using Trigger = void (VibrationsCTRL::*)();
const Trigger kTyped[] = {&VibrationsCTRL::TriggerSelection,   &VibrationsCTRL::TriggerSuccess,
                          &VibrationsCTRL::TriggerWarning,     &VibrationsCTRL::TriggerFailure,
                          &VibrationsCTRL::TriggerLightImpact, &VibrationsCTRL::TriggerMediumImpact,
                          &VibrationsCTRL::TriggerHeavyImpact};

TEST_F(VibrationsTest, SettingOffSilencesTypedRequestsButNotThePlainVibrations) {
    store->CurrSaveData->SetvibraEnabled(false);
    for (Trigger t : kTyped) (haptics->*t)();
    // Some patterns send pulses over time, so a second is run to catch a late one as well as an
    // immediate one.
    RunSeconds(1);
    EXPECT_TRUE(rumbles.empty());
    haptics->TriggerDefault();
    haptics->TriggerVibrate();
    // The two plain calls send one rumble each, whatever the setting says.
    EXPECT_EQ(rumbles.size(), 2u);
}

TEST_F(VibrationsTest, EveryTypedRequestRumblesWhenOnAndImpactsRiseInStrength) {
    for (Trigger t : kTyped) {
        rumbles.clear();
        (haptics->*t)();
        RunSeconds(1);  // patterns of several pulses play out in real time
        EXPECT_FALSE(rumbles.empty());
    }
    auto strongest = [this](Trigger t) {
        rumbles.clear();
        (haptics->*t)();
        // This reads the first pulse, and no frame has run, so the impact must rumble within the
        // call itself; with an empty list, at throws and the test fails.
        return rumbles.at(0).high;
    };
    float light = strongest(&VibrationsCTRL::TriggerLightImpact);
    float medium = strongest(&VibrationsCTRL::TriggerMediumImpact);
    float heavy = strongest(&VibrationsCTRL::TriggerHeavyImpact);
    EXPECT_LT(light, medium);
    EXPECT_LT(medium, heavy);
}

TEST_F(VibrationsTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    // The Ref turns false once its object is destroyed, which shows that the whole object goes and
    // not only the component.
    Ref<GameObject> second = GameObject::Create("VibrationsCTRL2");
    second->AddComponent<VibrationsCTRL>();
    Frame();
    EXPECT_EQ(VibrationsCTRL::instance, haptics);
    EXPECT_FALSE(second);
    haptics->TriggerLightImpact();
    // Exactly one rumble: the second manager has not added a pulse of its own.
    EXPECT_EQ(rumbles.size(), 1u);
}

TEST_F(VibrationsTest, DisabledManagerHasLetGoOfTheService) {
    haptics->SetEnabled(false);
    rumbles.clear();
    haptics->TriggerHeavyImpact();
    haptics->TriggerDefault();
    EXPECT_TRUE(rumbles.empty());
    // Enabling must bring the service back, so the same request that was silent above now gives
    // one rumble.
    haptics->SetEnabled(true);
    haptics->TriggerDefault();
    EXPECT_EQ(rumbles.size(), 1u);
}
}  // namespace
