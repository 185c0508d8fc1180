// The result screens' counter: its count speed, the progress bar moves and the sound cues that
// the screens' animations fire.
#include <gtest/gtest.h>

#include "match/QuickMatchFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
using ST = GameController::SoundType;

// Drives a ScoreCounter without the screen animations that normally start it: the tests set its
// public targets, call the AAA_ and SFX_ entry points themselves and let frames pass. Numbers and
// bar then move over the following frames, while the sounds play at the call. SetUp gives the
// counter a bare label, from which the count is read.
class ScoreCounterTest : public QuickMatchFixture {
protected:
    void SetUp() override {
        QuickMatchFixture::SetUp();
        GameObject* o = GameObject::Create("Screen", UIKit::MakeCanvas("Canvas"));
        counter = o->AddComponent<ScoreCounter>();
        label = UIKit::Label(o, "Value", "", 40, {0.5f, 0.5f}, {0, 0}, {200, 60});
        counter->coinsScoreText = label;
    }
    ScoreCounter* counter = nullptr;
    Text* label = nullptr;
};

TEST_F(ScoreCounterTest, CountsFromOneThousandByOneHundredFiftyInAboutAnEighthOfASecond) {
    counter->currentScore = 1000;
    counter->targetChange = 150;
    counter->AAA_StartCount();
    EXPECT_EQ(counter->targetScore, 1150);
    // A count time of one second gives 1150 per second, so the 150 to add take 150 / 1150, about
    // 0.13 s. The speed follows the final value, not the change.
    EXPECT_FLOAT_EQ(counter->m_countSpeed(), 1150) << "the final value over the count time";
    int frames = 0;
    // The limit turns a count that never ends into a failed check instead of a hang.
    while (counter->canCount && frames < 100) {
        Frame();
        ++frames;
        EXPECT_LE(std::stoi(label->text()), 1150) << "never shows past the target";
    }
    EXPECT_EQ(label->text(), "1150");
    EXPECT_FLOAT_EQ(counter->currentScore, 1150);
    EXPECT_NEAR(frames * kFrame, 0.13f, 0.034f);
}

TEST_F(ScoreCounterTest, ProgressBarMovesToItsTargetAndLabelsIt) {
    GameObject* holder = GameObject::Create("Holder", counter->gameObject());
    GameObject* bar = UIKit::Element(holder, "Bar", {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto* fill = bar->AddComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.2f;
    // Anchored to the bar's left edge, so its x is the distance from there: 400 wide at a fill of
    // 0.2 puts it at 80.
    GameObject* glow = UIKit::Element(bar, "Glow", {0, 0.5f}, {0, 0}, {20, 20});
    // The label hangs beside the bar under the holder. The counter is given just the bar, yet has
    // to update this text too.
    Text* barLabel = UIKit::Label(holder, "Percent", "20%", 30, {0.5f, 0.5f}, {0, 40}, {100, 40});
    counter->ProgressBarGO = bar;
    counter->ProgressBarTargetFill = 0.8f;
    counter->ProgressTextTarget = "80%";

    counter->AAA_ProgressBarForward();
    EXPECT_TRUE(PlayedClip(Clip("AC_SFXs", 19)));
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_FLOAT_EQ(RectOf(glow)->anchoredPosition.x, 400 * 0.2f);
    // One frame must land strictly between start and target, which rules out a jump to the end.
    Frame();
    EXPECT_GT(fill->fillAmount, 0.2f);
    EXPECT_LT(fill->fillAmount, 0.8f) << "eases toward the target";
    RunSeconds(2);
    EXPECT_FALSE(counter->ProgressBarForwardStart);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.8f);
    EXPECT_EQ(barLabel->text(), "80%");
    EXPECT_FALSE(glow->activeSelf());

    // Back down to nothing.
    counter->ProgressBarTargetFill = 0;
    counter->ProgressTextTarget = "0%";
    counter->AAA_ProgressBarBackward();
    EXPECT_TRUE(PlayedClip(Clip("AC_SFXs", 20)));
    RunSeconds(2);
    EXPECT_FALSE(counter->ProgressBarBackwardStart);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    EXPECT_EQ(barLabel->text(), "0%");

    // Without a bar the call must warn and leave the start flag down, so no later frame tries to
    // move it.
    counter->ProgressBarGO.Reset();
    Log::ClearRecent();
    counter->AAA_ProgressBarForward();
    EXPECT_TRUE(Log::Contains("WARNING! There is no PRBARGO"));
    EXPECT_FALSE(counter->ProgressBarForwardStart);
}

TEST_F(ScoreCounterTest, SoundCues) {
    // Ties an animation event to the bank and index of its clip. The marked cues stay silent while
    // the counter's reward sounds are off.
    struct Cue {
        const char* event;
        const char* bank;
        int index;
        bool needsRewardSfx;
    };
    const Cue cues[] = {
        {"SFX_PowerUPProgressBAR", "AC_SFXs", 19, false}, {"SFX_PowerFailProgressBAR", "AC_SFXs", 20, false},
        {"SFX_WinMissions", "AC_SFXs", 6, false},         {"SFX_WinLeagues", "AC_SFXs", 11, false},
        {"SFX_CoinsBegin", "AC_SFXs", 16, true},          {"SFX_Coins", "AC_SFXs", 12, true},
        {"SFX_ScrollNext", "AC_SFXs", 13, false},         {"SFX_NextMissions", "AC_SFXs", 16, false},
        {"SFX_Done", "AC_SFXs", 10, false},               {"SFX_FailRing", "AC_SFXs", 17, false},
        {"SFX_FailWhistle", "AC_SFXs", 2, false},         {"SFX_AllDone", "AC_SFXs", 6, false},
        {"SFX_Audience", "AC_SFXs", 9, false},
    };
    for (const Cue& c : cues) {
        SCOPED_TRACE(c.event);
        // Off comes first, then on: an unmarked cue has to play both times, a marked one just the
        // second time.
        for (bool allowed : {false, true}) {
            counter->m_playRewardSFX = allowed;
            Audio::ClearRecorded();
            // True means that the event name is known, even when the sound itself is held back. An
            // unknown name gives false, as checked at the end.
            EXPECT_TRUE(counter->OnAnimationEvent(c.event, {}));
            EXPECT_EQ(PlayedClip(Clip(c.bank, c.index)), allowed || !c.needsRewardSfx);
        }
    }
    // With this flag up the audience cue plays a compliment on top of the crowd, hence two
    // recorded sounds.
    GameController::instance->canPlayComplimentForKick = true;
    Audio::ClearRecorded();
    counter->SFX_Audience();
    EXPECT_EQ(Audio::Recorded().size(), 2u) << "a compliment and the crowd";
    EXPECT_FALSE(counter->OnAnimationEvent("SFX_Unknown", {}));
}

}  // namespace
