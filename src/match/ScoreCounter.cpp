/*
 * Carries out the cues that a result screen's animation sends by name. OnAnimationEvent maps each
 * name to a method, which starts a count, starts a bar move, pauses or resumes the animator, or
 * plays a sound. Counts and bar moves only begin there: they set flags, and Update advances them
 * frame by frame until they reach their targets and clear the flags. The amounts, the bar's target
 * and its final text must therefore be set before the event that starts the move.
 */
#include "match/ScoreCounter.h"

#include <algorithm>
#include <cmath>

#include "app/GameController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"

namespace {
using Sound = GameController::SoundType;

// Without a GameController the sound is dropped and the rest of the cue goes on.
void Play(Sound s, int choice = 0) {
    if (GameController* gc = GameController::instance) gc->PlaySound(s, choice);
}
}  // namespace

// Points the copied references at the clone's own labels, animator and bar; otherwise the clone
// would keep driving those of its source.
void ScoreCounter::OnCloned(const CloneMap& map) {
    coinsScoreText = map.Remap(coinsScoreText);
    diamondsScoreText = map.Remap(diamondsScoreText);
    CurrentAnimator = map.Remap(CurrentAnimator);
    ProgressBarGO = map.Remap(ProgressBarGO);
    ProgressBarFillFX = map.Remap(ProgressBarFillFX);
}

// Rounds down, so a running count shows 99 until it has really reached 100. The clamp works in
// double, which holds both int limits exactly.
void ScoreCounter::ShowValue(float value) {
    // A float cannot hold every balance near the int limit: never show past it.
    const double shown = std::clamp<double>(std::floor(value), -2147483648.0, 2147483647.0);
    const std::string text = std::to_string(static_cast<long long>(shown));
    if (coinsScoreText) coinsScoreText->SetText(text);
    // When both references name the same label, it is written once.
    if (diamondsScoreText && diamondsScoreText != coinsScoreText) diamondsScoreText->SetText(text);
}

// ------------------------------------------------------------------------------------ counting

void ScoreCounter::AAA_StartCount() {
    // A float balance near the int limit rounds past it: clamp before converting, then add saturating.
    const int shown = static_cast<int>(std::clamp<double>(currentScore, -2147483648.0, 2147483647.0));
    targetScore = SaturatingAdd(shown, targetChange);
    // The speed is the final value over the count time, so a large balance finishes quickly.
    m_speed = countTime > 0 ? static_cast<float>(targetScore) / countTime : 0;
    canCount = true;
}

void ScoreCounter::Update() {
    if (canCount) {
        const float target = static_cast<float>(targetScore);
        if (currentScore < target && m_speed > 0) {
            // Never shows a value past the target, not even for the last frame of the count.
            currentScore = std::min(target, currentScore + Time::deltaTime * m_speed);
            ShowValue(currentScore);
        } else {
            // Reached when the count has arrived, and also when the target lies below the shown
            // value or the speed is not positive: those cases jump straight to the target instead
            // of counting.
            currentScore = target;
            ShowValue(currentScore);
            canCount = false;
        }
    }
    // The bar moves independently of the count, so both can run in the same frame.
    if (ProgressBarForwardStart || ProgressBarBackwardStart) StepBar();
}

// ------------------------------------------------------------------------------ progress bar

void ScoreCounter::AAA_ProgressBarForward() { StartBarMove(true); }
void ScoreCounter::AAA_ProgressBarBackward() { StartBarMove(false); }

// Prepares the move that StepBar carries out. Without a bar it logs and leaves the flags as they
// were. Otherwise exactly one direction flag ends up set, so a new call replaces a move still
// running.
void ScoreCounter::StartBarMove(bool forward) {
    GameObject* bar = ProgressBarGO.get();
    if (!bar) {
        Log::Error("VESK| WARNING! There is no PRBARGO");
        return;
    }
    Play(Sound::SFXManual, forward ? 19 : 20);
    RectTransform* rt = RectOf(bar);
    // Kept for StepBar, which places the glow marker by it: at a width of 400 and a fill of 0.25
    // the marker sits 100 from the left edge.
    _progressBarWidth = rt ? rt->size().x : 0;
    ProgressBarFillFX = Ref<GameObject>(bar->ChildAt(0));
    auto* image = bar->GetComponent<Image>();
    const float fill = image ? image->fillAmount : 0;
    if (GameObject* fx = ProgressBarFillFX.get()) {
        fx->SetActive(true);
        if (RectTransform* fxRt = RectOf(fx)) fxRt->anchoredPosition.x = _progressBarWidth * fill;
    }
    ProgressBarForwardStart = forward;
    ProgressBarBackwardStart = !forward;
}

void ScoreCounter::StepBar() {
    GameObject* bar = ProgressBarGO.get();
    auto* image = bar ? bar->GetComponent<Image>() : nullptr;
    // Without an image there is nothing to move, so the flags are cleared and Update stops calling
    // this.
    if (!image) {
        ProgressBarForwardStart = ProgressBarBackwardStart = false;
        return;
    }
    const float target = ProgressBarTargetFill;
    // Each call covers a tenth of the remaining distance: from 0 towards 0.5 the fill goes to
    // 0.05, then 0.095. The steps keep shrinking, so arrival has to be judged with a tolerance.
    image->fillAmount += (target - image->fillAmount) * 0.1f;
    if (GameObject* fx = ProgressBarFillFX.get())
        if (RectTransform* fxRt = RectOf(fx)) fxRt->anchoredPosition.x = _progressBarWidth * image->fillAmount;
    // A forward move to 0.5 counts as arrived at 0.485, a backward one at 0.515. For a target of
    // zero the 3 percent margin would be zero too, so a fixed 0.02 takes its place.
    const bool arrived = ProgressBarForwardStart ? image->fillAmount >= target * 0.97f
                                                 : image->fillAmount <= (target > 0 ? target * 1.03f : 0.02f);
    if (arrived) FinishBar();
}

// Closes the gap the tolerance left by setting the exact target, writes the final text and hides
// the glow marker. The flags are cleared first, so the move ends even if the bar has gone. The
// text is written as given and not derived from the fill, so the two must be set to match.
void ScoreCounter::FinishBar() {
    ProgressBarForwardStart = ProgressBarBackwardStart = false;
    GameObject* bar = ProgressBarGO.get();
    if (!bar) return;
    if (auto* image = bar->GetComponent<Image>()) image->fillAmount = ProgressBarTargetFill;
    if (GameObject* parent = bar->parent())
        if (GameObject* label = parent->ChildAt(1))
            if (auto* text = label->GetComponent<Text>()) text->SetText(ProgressTextTarget);
    if (GameObject* fx = ProgressBarFillFX.get()) fx->SetActive(false);
}

// ---------------------------------------------------------------------------------- animation

void ScoreCounter::AAA_CheckIfAllDone() {
    if (LastMission && CurrentAnimator) CurrentAnimator->SetTrigger("all_done");
}

// Speed 0 holds the animation at this point until one of the two play methods below sets it back
// to 1; forceDontPause lets it run through.
void ScoreCounter::AAA_PauseAnimHere() {
    if (!forceDontPause && CurrentAnimator) CurrentAnimator->speed = 0;
}

void ScoreCounter::AAA_PlayAnimHere() {
    if (CurrentAnimator) CurrentAnimator->speed = 1;
}

void ScoreCounter::AAA_PlayAnimFromThisFrame(float frame) {
    if (!CurrentAnimator) return;
    CurrentAnimator->PlayFromFrame(frame);
    // The animator may have been paused at speed 0, and would then stand still on the new frame.
    CurrentAnimator->speed = 1;
}

// ----------------------------------------------------------------------------------- sound cues

void ScoreCounter::SFX_PowerUPProgressBAR() { Play(Sound::SFXManual, 19); }
void ScoreCounter::SFX_PowerFailProgressBAR() { Play(Sound::SFXManual, 20); }
void ScoreCounter::SFX_WinMissions() { Play(Sound::AchUnlocked); }
void ScoreCounter::SFX_WinLeagues() { Play(Sound::SFXManual, 11); }
void ScoreCounter::SFX_CoinsBegin() {
    if (m_playRewardSFX) Play(Sound::SFXManual, 16);
}
void ScoreCounter::SFX_Coins() {
    if (m_playRewardSFX) Play(Sound::SFXManual, 12);
}
void ScoreCounter::SFX_ScrollNext() { Play(Sound::SFXManual, 13); }
void ScoreCounter::SFX_NextMissions() { Play(Sound::SFXManual, 16); }
void ScoreCounter::SFX_Done() { Play(Sound::SFXManual, 10); }
void ScoreCounter::SFX_FailRing() { Play(Sound::SFXManual, 17); }
void ScoreCounter::SFX_FailWhistle() { Play(Sound::RefereeWhistle); }
void ScoreCounter::SFX_AllDone() { Play(Sound::AchUnlocked); }
void ScoreCounter::SFX_Audience() {
    Play(Sound::VoiceCompliments);
    Play(Sound::SFXManual, 9);
}

// Names must match exactly. The result tells the caller whether the event was handled here; an
// unknown name changes nothing.
bool ScoreCounter::OnAnimationEvent(const std::string& function, const AnimArg& arg) {
    using Hook = void (ScoreCounter::*)();
    // Built once and shared by the counters. A new event without an argument needs an entry here,
    // or its name is not recognised.
    static const std::pair<const char*, Hook> kHooks[] = {
        {"AAA_StartCount", &ScoreCounter::AAA_StartCount},
        {"AAA_CheckIfAllDone", &ScoreCounter::AAA_CheckIfAllDone},
        {"AAA_ProgressBarForward", &ScoreCounter::AAA_ProgressBarForward},
        {"AAA_ProgressBarBackward", &ScoreCounter::AAA_ProgressBarBackward},
        {"AAA_PauseAnimHere", &ScoreCounter::AAA_PauseAnimHere},
        {"AAA_PlayAnimHere", &ScoreCounter::AAA_PlayAnimHere},
        {"SFX_PowerUPProgressBAR", &ScoreCounter::SFX_PowerUPProgressBAR},
        {"SFX_PowerFailProgressBAR", &ScoreCounter::SFX_PowerFailProgressBAR},
        {"SFX_WinMissions", &ScoreCounter::SFX_WinMissions},
        {"SFX_WinLeagues", &ScoreCounter::SFX_WinLeagues},
        {"SFX_CoinsBegin", &ScoreCounter::SFX_CoinsBegin},
        {"SFX_Coins", &ScoreCounter::SFX_Coins},
        {"SFX_ScrollNext", &ScoreCounter::SFX_ScrollNext},
        {"SFX_NextMissions", &ScoreCounter::SFX_NextMissions},
        {"SFX_Done", &ScoreCounter::SFX_Done},
        {"SFX_FailRing", &ScoreCounter::SFX_FailRing},
        {"SFX_FailWhistle", &ScoreCounter::SFX_FailWhistle},
        {"SFX_AllDone", &ScoreCounter::SFX_AllDone},
        {"SFX_Audience", &ScoreCounter::SFX_Audience},
    };
    // Handled apart from the table because it takes the event's float argument, which the Hook
    // type has no room for.
    if (function == "AAA_PlayAnimFromThisFrame") {
        AAA_PlayAnimFromThisFrame(arg.f);
        return true;
    }
    for (const auto& [name, hook] : kHooks)
        if (function == name) {
            (this->*hook)();
            return true;
        }
    return false;
}
