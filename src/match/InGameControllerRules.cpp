/*
 * Applies the consequences of a fight to the match: a hit changes the scores or lives of the
 * running mode, and the end of the round turns those values into a result text. RoundEnded and
 * StopMission both lead to ShowEND, a timed sequence guarded by m_showEndStarted. From there the
 * match goes one of three ways: back to the menu after the first tutorial match, to the results
 * through SkipReviveBoxer, or into a revive, which saves the values in GameData and reloads the
 * scene. MatchReport records the values along the way, and calls through MatchHooks are made when
 * the hook is set.
 */
#include <algorithm>

#include "app/GameController.h"
#include "fighters/LeftBoxer.h"
#include "fighters/ModeCTRLCrazy.h"
#include "fighters/ModeCTRLReal.h"
#include "fighters/ModeCTRLSoccer.h"
#include "fighters/ModeCTRLTrap.h"
#include "fighters/RightBoxer.h"
#include "fighters/VibrationsCTRL.h"
#include "match/CameraCTRL.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "match/MatchReport.h"
#include "match/ReviveScreen.h"
#include "match/RoundMoment.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "services/AD_Manager.h"

// Hits, knockouts, jumps, combos, the end of the round, its end sequence and the revive.

namespace {
using GM = GameController::GameMode;
using Sound = GameController::SoundType;

// Falls back to CrazyMode while no GameController exists, so callers get a usable mode without a
// null test.
GM CurrentMode() { return GameController::instance ? GameController::instance->_GameMode : GM::CrazyMode; }

// Gives -1 when no tutorial hook is installed. Type 0 is a running tutorial too, which is why
// TutorialRuns tests for >= 0.
int TutorialType() { return MatchHooks::RunningTutorialType ? MatchHooks::RunningTutorialType() : -1; }
bool TutorialRuns() { return TutorialType() >= 0; }

void Play(Sound s, int choice = 0) {
    if (GameController* gc = GameController::instance) gc->PlaySound(s, choice);
}

void Hide(const Ref<GameObject>& o) {
    if (o) o->SetActive(false);
}
}  // namespace

// ----------------------------------------------------------------------------------- values

bool InGameController::ReadModeValues(ModeValues& out) const {
    // Fills in just the fields the running mode keeps and leaves the rest of out as the caller had
    // them: CrazyMode writes no lives, RealMode and KickMode write no scores and no clock.
    // KickMode has no component of its own and reads the one of RealMode. On false nothing was
    // written, so a caller that ignores the result works with the initial values of ModeValues.
    switch (CurrentMode()) {
        case GM::CrazyMode:
            if (!m_currCrazyMode) return false;
            out.leftScore = m_currCrazyMode->leftScore();
            out.rightScore = m_currCrazyMode->rightScore();
            out.roundTime = m_currCrazyMode->roundTime;
            return true;
        case GM::RealMode:
        case GM::KickMode:
            if (!m_currRealMode) return false;
            out.leftLife = m_currRealMode->leftLife();
            out.rightLife = m_currRealMode->rightLife();
            return true;
        case GM::TrapMode:
            if (!m_currTrapMode) return false;
            out.leftLife = m_currTrapMode->leftLife();
            out.rightLife = m_currTrapMode->rightLife();
            out.roundTime = m_currTrapMode->roundTime;
            return true;
        case GM::SoccerMode:
            if (!m_currSoccerMode) return false;
            out.leftScore = m_currSoccerMode->leftScore();
            out.rightScore = m_currSoccerMode->rightScore();
            out.leftLife = m_currSoccerMode->leftLife();
            out.rightLife = m_currSoccerMode->rightLife();
            out.roundTime = m_currSoccerMode->roundTime;
            return true;
    }
    return false;
}

// ----------------------------------------------------------------------------------- hits

void InGameController::HitDetected(bool hitDetectByLeftBoxer, int hitPower) {
    // Hits before the start call or after the end of the round change neither scores nor
    // statistics. Despite its name, hitDetectByLeftBoxer is true when the left fighter was struck,
    // so in CrazyMode the point then goes to the right side.
    if (!gameIsLive) return;
    MatchReport& report = MatchReport::Get();
    report.Observe(*this);
    ++(hitDetectByLeftBoxer ? report.hitsOnLeft : report.hitsOnRight);
    if (hitPower == 20) ++(hitDetectByLeftBoxer ? report.sawHitsOnLeft : report.sawHitsOnRight);
    if (hitPower == 150) ++(hitDetectByLeftBoxer ? report.spikeHitsOnLeft : report.spikeHitsOnRight);
    Log::Debugf("VESK| Hit on the {} fighter, power {}, at {:.2f} s", hitDetectByLeftBoxer ? "left" : "right", hitPower,
                Time::time);

    if (VibrationsCTRL::instance) VibrationsCTRL::instance->TriggerLightImpact();

    const bool left = hitDetectByLeftBoxer;
    // A boss fight is split by who drives the left fighter, because the boss stands on the side
    // opposite the player. The modes below use the two flags to favour the boss.
    const bool bossPlayerLeft = itIsBossFight && !leftIsAi;
    const bool bossAiLeft = itIsBossFight && leftIsAi;
    const GM mode = CurrentMode();
    switch (mode) {
        case GM::CrazyMode:
            if (m_currCrazyMode) {
                // In CrazyMode a hit is worth one point to the other side, or two when the boss
                // lands it: at 4 to 6, a boss hit on a left player makes it 4 to 8.
                if (left) m_currCrazyMode->SetrightScore(m_currCrazyMode->rightScore() + (bossPlayerLeft ? 2 : 1));
                else m_currCrazyMode->SetleftScore(m_currCrazyMode->leftScore() + (bossAiLeft ? 2 : 1));
            }
            if (!left && TutorialRuns() && MatchHooks::TutorialQuickPunch) MatchHooks::TutorialQuickPunch();
            break;
        case GM::RealMode:
            if (m_currRealMode) {
                // Life in RealMode falls by a fixed amount, whatever hitPower says. The left
                // fighter loses 280 instead of 140 in a boss fight, while the right one loses 140
                // in either case.
                if (left) m_currRealMode->SetleftLife(m_currRealMode->leftLife() - (itIsBossFight ? 280 : 140));
                else m_currRealMode->SetrightLife(m_currRealMode->rightLife() - 140);
            }
            break;
        case GM::KickMode:
            if (m_currRealMode) {
                if (left) m_currRealMode->SetleftLife(m_currRealMode->leftLife() - 140);
                else m_currRealMode->SetrightLife(m_currRealMode->rightLife() - 140);
            }
            break;
        case GM::TrapMode: {
            // Here the boss is favoured by taking half the damage rather than by dealing double. A
            // hit of power 11 costs an ordinary fighter 22 and a boss 11. Because the power is
            // doubled before the division, halving it loses nothing to rounding.
            const int d = left ? (bossAiLeft ? 2 : 1) : (bossPlayerLeft ? 2 : 1);
            if (m_currTrapMode) {
                const int cost = (2 * hitPower) / d;
                if (left) m_currTrapMode->SetleftLife(m_currTrapMode->leftLife() - cost);
                else m_currTrapMode->SetrightLife(m_currTrapMode->rightLife() - cost);
            }
            break;
        }
        case GM::SoccerMode: {
            // SoccerMode scales the loss by the power of the hit: power 11 costs 55, or 110 when
            // the boss strikes the player. Hits leave the goals alone; they matter again when
            // ShowEND compares lives.
            const int m = left ? (bossPlayerLeft ? 10 : 5) : (bossAiLeft ? 10 : 5);
            if (m_currSoccerMode) {
                if (left) m_currSoccerMode->SetleftLife(m_currSoccerMode->leftLife() - hitPower * m);
                else m_currSoccerMode->SetrightLife(m_currSoccerMode->rightLife() - hitPower * m);
            }
            break;
        }
    }
    // Taken after the switch so that the report holds the values with this hit already applied.
    report.Snapshot(*this);

    // Statistics, one-player matches only. The player's fighter is the left one unless the AI
    // drives it.
    GameController* gc = GameController::instance;
    // Two-player matches stop here, so they feed neither the saved statistics nor the combo
    // counter.
    if (!gc || gc->TwoPlayer) return;
    const bool onPlayer = (left == !leftIsAi);
    SaveData* record = LiveRecord();
    if (hitPower == 20 && onPlayer) {
        if (record) record->SetStat_SawHit(SaturatingAdd(record->Stat_SawHit(), 1));
        return;
    }
    // Counts light hits on the opponent. Tutorial types 0 to 7 keep them out of the statistics,
    // yet the screenshot hook and the combo counter below still get them.
    if (hitPower <= 11 && !onPlayer) {
        const int t = TutorialType();
        if (!(t >= 0 && t <= 7)) {
            if (record) record->SetStat_PunchToAI(SaturatingAdd(record->Stat_PunchToAI(), 1));
            if (mode == GM::CrazyMode && GameData::instance)
                GameData::instance->SetStat_Temp_CrazyHitsPerMatch(GameData::instance->Stat_Temp_CrazyHitsPerMatch() + 1);
        }
        if (MatchHooks::TakeScreenShotNOW) MatchHooks::TakeScreenShotNOW();
        ComboDetector();
    }
}

// Three punches make a combo when each follows the last within the 3 seconds of ComboReset. The
// limit applies to the gaps, not to the whole: punches at 0, 2.5 and 5 seconds still count. The
// third one reports the combo and sets the counter back, so a fourth punch begins a new series.
void InGameController::ComboDetector() {
    ++ComboPunches;
    if (ComboPunches < 3) {
        // The old timer must be stopped before a new one starts; otherwise it would run out early
        // and clear a series that is still going.
        StopSequence(ComboResetCoroutine);
        ComboResetCoroutine = StartSequence(ComboReset());
        return;
    }
    ++MatchReport::Get().combos;
    if (MatchHooks::NotifyCombo) MatchHooks::NotifyCombo();
    // With the series finished, a timer left running could wipe the first punches of the next one.
    StopSequence(ComboResetCoroutine);
    ComboPunches = 0;
}

Sequence InGameController::ComboReset() {
    co_await Wait(3.0f);
    ComboPunches = 0;
}

// ----------------------------------------------------------------------------------- knockouts, jumps

void InGameController::KnockoutDetected(bool isItLeft, bool state) {
    // Being knocked down has a meaning in these three modes; in CrazyMode and SoccerMode the call
    // does nothing. A state of false is the knockout, true the recovery.
    const GM mode = CurrentMode();
    if (mode != GM::RealMode && mode != GM::KickMode && mode != GM::TrapMode) return;
    BoxerRig* boxer = isItLeft ? static_cast<BoxerRig*>(_leftBoxer.get()) : static_cast<BoxerRig*>(_rightBoxer.get());
    if (!boxer) return;
    // A recovery that comes after the end of the round leaves the beaten fighter down.
    if (state && !gameIsLive) return;
    MatchReport::Get().Observe(*this);
    // Switching boxerEnabled is the whole of a recovery. A knockout goes on to the fighter's own
    // reaction and the counters.
    boxer->boxerEnabled = state;
    if (state) return;
    boxer->BoxerKnockouted();
    ++MatchReport::Get().knockouts;
    if (mode == GM::TrapMode && isItLeft && !m_aiLeft) {
        if (SaveData* record = LiveRecord()) record->SetStat_SpikeHit(SaturatingAdd(record->Stat_SpikeHit(), 1));
    }
}

void InGameController::JumpDetected(bool) {
    if (CurrentMode() == GM::CrazyMode && TutorialRuns() && MatchHooks::TutorialJump) MatchHooks::TutorialJump();
}

// ----------------------------------------------------------------------------------- end of the round

void InGameController::RoundEnded() {
    // The first call decides the round, and later ones are dropped. StopMission sets the same
    // flag, so a life or clock that runs out after a mission has ended cannot decide the match
    // again.
    if (m_roundEnded) return;
    m_roundEnded = true;
    MatchReport& report = MatchReport::Get();
    report.Observe(*this);
    report.decided = true;
    report.Snapshot(*this);
    ModeValues values;
    ReadModeValues(values);
    // The reason is worked out now, from the values at the moment of the decision, and kept in
    // m_roundEndReason because ShowEND needs it about a second later for the title of the revive
    // screen.
    const RoundEndReason reason = ReasonForRoundEnd(CurrentMode(), values);
    m_roundEndReason = static_cast<int>(reason);
    if (AD_Manager::instance) AD_Manager::instance->HideBannerNOW();
    if (CameraCTRL* cc = CameraCTRL::OnMainCamera()) cc->SlowMotion(true, true, 2, false);
    // The first-match tutorial's master has the last word there instead.
    if (TutorialType() != 7) {
        Ref<GameObject> canvas = FindByName("UI Canvas");
        if (canvas) ShowRoundBanner(canvas.get(), reason);
    }
    if (!m_showEndStarted) ShowENDCoroutine = StartSequence(ShowEND(0));
}

// Ends a mission without comparing scores or lives. No round-end reason is set: the two mission
// texts never lead to the revive offer, which is where ShowEND would use it.
void InGameController::StopMission(int _DoneInt) {
    if (_DoneInt != 1 && _DoneInt != 2) return;
    if (CameraCTRL* cc = CameraCTRL::OnMainCamera()) cc->SlowMotion(true, true, 2, false);
    if (m_showEndStarted) return;
    m_roundEnded = true;
    MatchReport& report = MatchReport::Get();
    report.Observe(*this);
    report.decided = true;
    report.Snapshot(*this);
    ShowENDCoroutine = StartSequence(ShowEND(_DoneInt));
}

// Works only if the dark overlay, tagged "MapBlack", is the last child of the map. An object added
// after it in the hierarchy would leave the arena bright.
void InGameController::DarkenArena() {
    if (!m_currentMap) return;
    Ref<GameObject> last = m_currentMap->LastChild();
    if (last && last->CompareTag("MapBlack")) last->SetActive(true);
}

void InGameController::HideControlButtons() {
    for (auto& b : UIControllBtns) Hide(b);
    Hide(UILeftCTRLBottom);
    Hide(UIRightCTRLBottom);
}

void InGameController::HideModePanel() {
    switch (CurrentMode()) {
        case GM::CrazyMode: Hide(UICrazyMode); break;
        case GM::RealMode:
        case GM::KickMode: Hide(UIRealMode); break;
        case GM::TrapMode: Hide(UITrapMode); break;
        case GM::SoccerMode: Hide(UISoccerMode); break;
    }
}

void InGameController::HideAllModePanels() {
    Hide(UICrazyMode);
    Hide(UIRealMode);
    Hide(UITrapMode);
    Hide(UISoccerMode);
}

// Runs once per match as a sequence that SkipReviveBoxer or ReviveBoxer can cut short. The texts
// it sets do more than inform: "RIGHT WON!" is compared below to decide on the revive offer, so a
// change of wording has to be made in every place that uses it.
Sequence InGameController::ShowEND(int _Manual) {
    m_showEndStarted = true;
    GameData* gd = GameData::instance;
    const GM mode = CurrentMode();

    // Step 0: play stops.
    endText = "Round Ended!";
    // From here HitDetected ignores hits and KnockoutDetected ignores recoveries, so the values
    // compared below no longer change through them.
    gameIsLive = false;
    if (_leftBoxer) _leftBoxer->boxerEnabled = false;
    if (_rightBoxer) _rightBoxer->boxerEnabled = false;

    // This branch leaves by its own co_return. It makes no revive offer and never reaches
    // SkipReviveBoxer, so no match results are computed for it.
    if (TutorialType() == 7) {
        // The first match of the tutorial: a word from the master, then back to the menu.
        Play(Sound::RoundRing);
        Hide(UICrazyMode);
        HideControlButtons();
        ModeValues v;
        ReadModeValues(v);
        // Set first as the text for a loss or a tie; the winning branch replaces it.
        SecondText = "But don't worry! You are on the right way!";
        if (v.leftScore < v.rightScore) {
            if (_leftBoxer) _leftBoxer->BoxerDead();
            endText = "YOU LOSE!";
        } else if (v.rightScore < v.leftScore) {
            if (_leftBoxer) _leftBoxer->BoxerWin();
            if (_rightBoxer) _rightBoxer->BoxerDead();
            endText = "YOU WIN!";
            SecondText = "Oh! I am so glad to see your success!";
        } else {
            endText = "TIE GAME!";
        }
        m_currEndText = endText;
        if (MatchHooks::ReportTutorialStep) MatchHooks::ReportTutorialStep(7, "First match is finished!");
        co_await Wait(0.3f);
        // Step 1.
        // The tutorial's punches never counted, so the record's own count stays as it is.
        DarkenArena();
        co_await Wait(1.0f);
        // Step 2.
        if (SaveData* record = LiveRecord()) record->TutorialStep = 8;
        if (MatchHooks::SetTutorialType) MatchHooks::SetTutorialType(8);
        if (MatchHooks::StartMasterTalk) MatchHooks::StartMasterTalk(4, endText, SecondText);
        // The hook is tested again inside the condition because it may be cleared while the
        // sequence waits; a missing hook then counts as a finished talk instead of being called.
        if (MatchHooks::MasterTalkRunning) co_await Until([] { return !MatchHooks::MasterTalkRunning || !MatchHooks::MasterTalkRunning(); });
        // Step 3.
        StartChangeScene();
        co_return;
    }

    if (TutorialType() == 11 || (LiveRecord() && LiveRecord()->TutorialEnabled && LiveRecord()->TutorialStep == 11)) {
        // The story's first match ends the tutorials (also when it was started after a relaunch).
        if (SaveData* record = LiveRecord()) {
            record->TutorialStep = 99;
            record->TutorialEnabled = false;
        }
        if (MatchHooks::SetTutorialType) MatchHooks::SetTutorialType(99);
        if (MatchHooks::EndTutorials) MatchHooks::EndTutorials();
    }

    auto leftWins = [this] {
        if (_leftBoxer) _leftBoxer->BoxerWin();
        if (_rightBoxer) _rightBoxer->BoxerDead();
        endText = "LEFT WON!";
    };
    auto rightWins = [this] {
        if (_leftBoxer) _leftBoxer->BoxerDead();
        endText = "RIGHT WON!";
    };
    if (_Manual == 0) {
        HideModePanel();
        ModeValues v;
        ReadModeValues(v);
        // SoccerMode decides in steps: a life of 109 or less loses, then goals count, then the
        // remaining life. With lives 200 and 400 and goals 2 to 1, the left side wins on goals.
        // The left life is tested first, so if both are at 109 or below the right side wins.
        if (mode == GM::SoccerMode) {
            endText = "TIE GAME!";
            if (v.leftLife <= 109) rightWins();
            else if (v.rightLife <= 109) leftWins();
            else if (v.leftScore != v.rightScore) (v.leftScore > v.rightScore) ? leftWins() : rightWins();
            else if (v.leftLife != v.rightLife) (v.leftLife > v.rightLife) ? leftWins() : rightWins();
        } else {
            // The other modes compare a single pair, scores in CrazyMode and lives elsewhere, and
            // equal values make a tie.
            const bool scores = mode == GM::CrazyMode;
            const int l = scores ? v.leftScore : v.leftLife;
            const int r = scores ? v.rightScore : v.rightLife;
            if (l < r) rightWins();
            else if (l == r) endText = "TIE GAME!";
            else leftWins();
        }
        if (gd && gd->itIsMissions && endText == "RIGHT WON!" && _leftBoxer) _leftBoxer->BoxerDead();
    } else {
        // StopMission leads here. The outcome is already known from _Manual, so the mode's values
        // are not read for it.
        HideAllModePanels();
        if (_Manual == 1) {
            endText = "MISSION COMPLETED!";
            if (_leftBoxer) _leftBoxer->BoxerWin();
        } else {
            endText = "MISSION FAILED!";
            if (_leftBoxer) _leftBoxer->BoxerDead();
        }
    }
    m_currEndText = endText;
    MatchReport& report = MatchReport::Get();
    report.Observe(*this);
    report.endText = m_currEndText;
    report.Snapshot(*this);

    Play(Sound::RoundRing);
    HideControlButtons();
    Ref<CameraCTRL> cam(CameraCTRL::OnMainCamera());
    co_await Wait(0.3f);

    // Step 4.
    DarkenArena();
    co_await Wait(0.7f);

    // Step 5: the revive offer, or the results at once (this sequence then ends at its next wait).
    gd = GameData::instance;
    // A revive is offered when the right side won and none was used in this match. ReviveBoxer
    // clears FirstTimeKnockouted, so a second defeat goes straight to the results. Missions and
    // net league matches make no offer; story matches can.
    const bool offer = endText == "RIGHT WON!" && gd && gd->FirstTimeKnockouted && !gd->itIsMissions && !gd->itIsNetLeagues;
    if (offer) {
        if (_leftBoxer) _leftBoxer->BoxerReviveKnockouted();
        // Built on first need and kept in UIReviveScreen, so a screen that already exists is used
        // again.
        if (!UIReviveScreen) UIReviveScreen = Ref<GameObject>(ReviveScreen::Build(nullptr));
        if (UIReviveScreen) {
            if (auto* screen = UIReviveScreen->GetComponent<ReviveScreen>())
                screen->SetTitle(ReviveTitleText(static_cast<RoundEndReason>(m_roundEndReason)));
            UIReviveScreen->SetActive(true);
        }
        Play(Sound::VoiceAnnouncers, 7);
    } else {
        // No ring is asked for, since the round's ring was played above. The call stops this very
        // sequence, but the code up to the next wait still runs, so the clean-up and camera
        // changes below happen with or without an offer.
        SkipReviveBoxer(false);
    }
    if (_rightBoxer) {
        // The beaten opponent goes in a puff of smoke and stars.
        if (Rigidbody2D* body = _rightBoxer->bodyRB2D.get()) SpawnSmokePuff(body->position() + Vec2{0, 2});
        Destroy(_rightBoxer->gameObject());
    }
    if (mode == GM::SoccerMode) {
        if (cam) {
            auto& t = cam->Targets;
            // Takes the ball, and any empty references, out of the camera's targets so that it no
            // longer affects the framing.
            t.erase(std::remove_if(t.begin(), t.end(),
                                   [](const Ref<GameObject>& o) { return !o || o->CompareTag("SoccerBall"); }),
                    t.end());
        }
        for (const Ref<GameObject>& gate : {LeftGate, RightGate}) {
            if (!gate) continue;
            for (int i = 0; i < 2; ++i)
                if (GameObject* c = gate->ChildAt(i))
                    if (auto* sr = c->GetComponent<SpriteRenderer>()) sr->sortingLayerName = "arena";
        }
    }
    if (cam) {
        cam->offset.x = 10;
        cam->maxZoom = 9.5f;
    }
    // Without an offer the sequence ends here. With one, this wait and the next add up to the 5
    // seconds in which the player can accept.
    co_await Wait(0.5f);

    // Step 6.
    if (cam) cam->smoothTime *= 3;
    co_await Wait(4.5f);

    // Step 7: the offer ran out.
    SkipReviveBoxer(true);
}

// ----------------------------------------------------------------------------------- revive

void InGameController::BTN_RequestReviveReward() {
    // Merely asks for the video; the revive itself is done by SuccessReviveReward.
    if (AD_Manager::instance) AD_Manager::instance->ShowRewardedVideo("rewarded_revive", 1);
}

// Sound is stopped first, so that the announcer's voice started with the offer does not carry on
// into the reloaded match.
void InGameController::SuccessReviveReward() {
    if (GameController* gc = GameController::instance) gc->StopSound();
    ReviveBoxer();
}

// Closes the offer and hands the match to one result calculation. Stopping ShowEND comes first:
// after an early skip its time-out would otherwise call this again and ring a second time.
void InGameController::SkipReviveBoxer(bool _playRingSound) {
    StopSequence(ShowENDCoroutine);
    if (_playRingSound) Play(Sound::RoundRing);
    Hide(UIReviveScreen);
    // The results are computed once, whichever of skip, time-out or the end sequence comes first.
    if (m_resultsHandedOver) return;
    // Set before the hooks run, so a hook that leads back here cannot start a second calculation.
    m_resultsHandedOver = true;
    // The after-match interstitial is asked for once, as the results are computed (none shows).
    if (AD_Manager::instance) AD_Manager::instance->ShowVideoAdNow();
    GameData* gd = GameData::instance;
    // The first flag that is set picks the calculation, in the order net league, story, missions;
    // with none set the match counts as a quick match.
    if (gd && gd->itIsNetLeagues) {
        if (MatchHooks::CalculateNetLeagueResult) MatchHooks::CalculateNetLeagueResult(*this);
    } else if (gd && gd->itIsStory) {
        if (MatchHooks::CalculateStoryResult) MatchHooks::CalculateStoryResult(*this);
    } else if (gd && gd->itIsMissions) {
        if (MatchHooks::CalculateMissionResult) MatchHooks::CalculateMissionResult(*this);
    } else if (MatchHooks::CalculateGameResultForQuickMatches) {
        MatchHooks::CalculateGameResultForQuickMatches(*this);
    }
    MatchReport& report = MatchReport::Get();
    report.Observe(*this);
    report.endText = m_currEndText;
    report.handedOver = true;
}

// The end sequence has to stop before anything else, or its time-out could hand over results for a
// match that is about to continue. The values must be read before the scene is reloaded, because
// the mode components belong to the match being left.
void InGameController::ReviveBoxer() {
    StopSequence(ShowENDCoroutine);
    GameData* gd = GameData::instance;
    if (!gd) {
        Log::Error("VESK| ReviveBoxer without the game data store");
        return;
    }
    gd->FirstTimeKnockouted = false;
    gd->itIsReset = true;
    ModeValues v;
    const bool have = ReadModeValues(v);
    switch (CurrentMode()) {
        case GM::CrazyMode:
            // The clock restarts at 10 while both scores are carried over, so a player who was
            // behind is still behind and has that time to catch up. If no mode component runs, the
            // saved scores stay as they were.
            gd->crazy_saved_roundTime = 10;
            if (have) {
                gd->crazy_saved_leftScore = v.leftScore;
                gd->crazy_saved_rightScore = v.rightScore;
            }
            break;
        case GM::RealMode:
        case GM::KickMode:
            // The beaten fighter returns with 300 life and the opponent keeps what was left. At
            // 140 a hit, two hits bring the 300 down to 20; a single boss hit of 280 in RealMode
            // does the same.
            gd->real_saved_leftLife = 300;
            if (have) gd->real_saved_rightLife = v.rightLife;
            break;
        case GM::TrapMode:
            gd->trap_saved_leftLife = 300;
            if (have) {
                gd->trap_saved_rightLife = v.rightLife;
                // Unlike in CrazyMode and SoccerMode, the clock goes on from where it stood.
                gd->trap_saved_roundTime = v.roundTime;
            }
            break;
        case GM::SoccerMode:
            gd->soccer_saved_roundTime = 10;
            if (have) {
                gd->soccer_saved_leftScore = v.leftScore;
                gd->soccer_saved_rightScore = v.rightScore;
                // A match here can be lost on goals with plenty of life left, so 300 is a minimum:
                // 80 becomes 300, while 450 stays 450.
                gd->soccer_saved_leftLife = std::max(v.leftLife, 300);
                gd->soccer_saved_rightLife = v.rightLife;
            }
            break;
    }
    ++MatchReport::Get().revives;
    // Loading the active scene again builds a new controller, which resets flags such as
    // m_roundEnded and m_resultsHandedOver. What has to survive must therefore be in GameData by
    // now.
    Engine::Get().LoadScene(Engine::Get().ActiveSceneName());
}
