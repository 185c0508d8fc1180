#pragma once
// The counter of every result screen and of the prize overlay: counts a shown balance up to its
// new value, moves a progress bar, pauses and resumes the screen's animation and plays the
// screen's sound cues. The screens' animations call it through their events (AAA_ and SFX_).
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"

class Text;

class ScoreCounter : public ComponentOf<ScoreCounter>, public IAnimationEventReceiver {
public:
    float countTime = 1;       // seconds: the final value is reached at targetScore / countTime per second
    int targetChange = 0;      // amount added to the shown value
    float currentScore = 0;    // the value shown
    int targetScore = 200;     // the value to reach
    bool canCount = false;
    Ref<Text> coinsScoreText;
    Ref<Text> diamondsScoreText;
    bool m_playRewardSFX = false;  // the coin sounds may play (set by the claims)
    Ref<Animator> CurrentAnimator;
    bool forceDontPause = false;
    bool LastMission = false;

    // A progress bar: a filled image on ProgressBarGO, its child 0 a glow marker anchored at the
    // bar's left edge, and its label child 1 of the bar's parent.
    Ref<GameObject> ProgressBarGO;
    float ProgressBarTargetFill = 0;
    std::string ProgressTextTarget = "100%";
    bool ProgressBarForwardStart = false;
    bool ProgressBarBackwardStart = false;
    Ref<GameObject> ProgressBarFillFX;
    float _progressBarWidth = 0;

    ScoreCounter() = default;
    ScoreCounter(const ScoreCounter&) = default;

    float m_countSpeed() const { return m_speed; }

    // Animation events.
    void AAA_StartCount();
    void AAA_CheckIfAllDone();
    void AAA_ProgressBarForward();
    void AAA_ProgressBarBackward();
    void AAA_PauseAnimHere();
    void AAA_PlayAnimHere();
    void AAA_PlayAnimFromThisFrame(float frame);
    void SFX_PowerUPProgressBAR();
    void SFX_PowerFailProgressBAR();
    void SFX_WinMissions();
    void SFX_WinLeagues();
    void SFX_CoinsBegin();
    void SFX_Coins();
    void SFX_ScrollNext();
    void SFX_NextMissions();
    void SFX_Done();
    void SFX_FailRing();
    void SFX_FailWhistle();
    void SFX_AllDone();
    void SFX_Audience();

    // Writes the whole part of a value on both labels.
    void ShowValue(float value);

    void Update() override;
    void OnCloned(const CloneMap& map) override;
    bool OnAnimationEvent(const std::string& function, const AnimArg& arg) override;

private:
    void StartBarMove(bool forward);
    void StepBar();
    void FinishBar();
    float m_speed = 0;
};
