/*
 * Keeps the clock, goals and lives of a ball match and shows them on the match's panel. Start
 * displays the carried values and places the ball and gates; Update then counts down and ends the
 * round on time or on a life. GoalDetected shuts scoring off through gatesIsActive, books the goal
 * and starts GoalSequence, which finishes by calling ResetBoxers. The flag is not set back to true
 * here: a new component starts with it true.
 */
#include "fighters/ModeCTRLSoccer.h"

#include <algorithm>

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "match/CameraCTRL.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "match/MatchReport.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"
#include "save/SaveData.h"

namespace {
void CountGoalToAI() {
    if (SaveData* r = LiveRecord()) r->SetStat_GoalToAI(r->Stat_GoalToAI() + 1);
}
}  // namespace

std::string ModeCTRLSoccer::ClockText(float seconds) { return std::to_string(Mathf::RoundToInt(seconds)); }

// Gives null if there is no match, panel or child. An absent child is logged once per component,
// an absent panel not at all.
GameObject* ModeCTRLSoccer::PanelChild(int child) const {
    InGameController* match = InGameController::instance;
    GameObject* panel = match ? match->UISoccerMode.get() : nullptr;
    GameObject* c = panel ? panel->ChildAt(child) : nullptr;
    if (panel && !c && !m_panelReported) {
        m_panelReported = true;
        Log::Errorf("VESK| Soccer mode panel has no child {}", child);
    }
    return c;
}

void ModeCTRLSoccer::WriteLabel(int child, const std::string& text) {
    GameObject* label = PanelChild(child);
    if (Text* t = label ? label->GetComponentInChildren<Text>(true) : nullptr) t->SetText(text);
}

void ModeCTRLSoccer::SetBarWidth(int bar, int value) {
    GameObject* holder = PanelChild(bar);
    GameObject* fill = holder ? holder->ChildAt(0) : nullptr;
    if (auto* image = fill ? fill->GetComponent<Image>() : nullptr) {
        RectTransform* rt = image->rectTransform();
        rt->sizeDelta = {static_cast<float>(std::max(value, 0)), rt->sizeDelta.y};
    }
}

void ModeCTRLSoccer::SetleftScore(int value) {
    m_leftScore = value;
    WriteLabel(kLeftScore, std::to_string(value));
}
void ModeCTRLSoccer::SetrightScore(int value) {
    m_rightScore = value;
    WriteLabel(kRightScore, std::to_string(value));
}
void ModeCTRLSoccer::SetleftLife(int value) {
    m_leftLife = value;
    SetBarWidth(kLeftLifeBar, value);
}
void ModeCTRLSoccer::SetrightLife(int value) {
    m_rightLife = value;
    SetBarWidth(kRightLifeBar, value);
}

void ModeCTRLSoccer::WriteClock() { WriteLabel(kClock, ClockText(roundTime)); }

void ModeCTRLSoccer::ShowFaces() {
    InGameController* match = InGameController::instance;
    if (!match) return;
    const int ids[2] = {match->currentLeftBoxerId, match->currentRightBoxerId};
    for (int i = 0; i < 2; ++i) {
        GameObject* face = PanelChild(i == 0 ? kLeftFace : kRightFace);
        if (auto* image = face ? face->GetComponent<Image>() : nullptr) image->sprite = BoxerArt::IconFaceFor(ids[i]);
    }
}

void ModeCTRLSoccer::Start() {
    ShowFaces();
    // The setters run again here so that labels and bars show the values even when no store wrote
    // any before.
    SetleftScore(m_leftScore);
    SetrightScore(m_rightScore);
    SetleftLife(m_leftLife);
    SetrightLife(m_rightLife);
    WriteClock();
    Engine& e = Engine::Get();
    if (GameObject* ball = e.LoadTemplate("Props/SoccerBall")) Instantiate(ball, Vec2{kBallX, kBallY}, 0)->SetActive(true);
    GameObject* gate = e.LoadTemplate("Props/Soccer-Gate");
    InGameController* match = InGameController::instance;
    if (gate) {
        GameObject* left = Instantiate(gate, Vec2{-kGateX, kGateY}, 0);
        left->SetName("LeftGate");
        left->SetActive(true);
        GameObject* right = Instantiate(gate, Vec2{kGateX, kGateY}, 0);
        right->SetName("RightGate");
        Vec2 s = right->localScale();
        // One gate template serves both sides: negating x mirrors it, so a scale of (1, 1) becomes
        // (-1, 1).
        right->SetLocalScale({-s.x, s.y});
        right->SetActive(true);
        if (match) {
            match->LeftGate = Ref<GameObject>(left);
            match->RightGate = Ref<GameObject>(right);
        }
    }
}

void ModeCTRLSoccer::Update() {
    InGameController* match = InGameController::instance;
    if (!match || !match->gameIsLive || match->timeIsFreezed) return;
    if (gatesIsActive) {
        roundTime -= Time::deltaTime;
        WriteClock();
    }
    // The last frame usually overshoots, say to -0.01; the clock is put back to 0 and written
    // again before the round ends.
    if (roundTime < 0) {
        roundTime = 0;
        WriteClock();
        match->RoundEnded();
    }
    // Checked after a goal too, while the clock stands still, so a life can decide the match
    // during the waits of GoalSequence. The limit is strict: 110 plays on, 109 ends it.
    if (m_leftLife < kDecidingLife) {
        SetleftLife(0);
        match->RoundEnded();
    } else if (m_rightLife < kDecidingLife) {
        SetrightLife(0);
        match->RoundEnded();
    }
}

void ModeCTRLSoccer::GoalDetected(bool isItLeft) {
    InGameController* match = InGameController::instance;
    if (!gatesIsActive || !match || !match->gameIsLive) return;
    // Cleared before the goal is booked, so that further touches of a gate during the celebration
    // score nothing and the clock stops.
    gatesIsActive = false;
    GameController* gc = GameController::instance;
    const bool twoPlayer = gc && gc->TwoPlayer;
    if (isItLeft) {
        // Counts just the goals of a human against the computer: a left scorer is human when
        // leftIsAi is false, a right one when it is true.
        if (!twoPlayer && !match->leftIsAi) CountGoalToAI();
        SetleftScore(m_leftScore + 1);
    } else {
        if (!twoPlayer && match->leftIsAi) CountGoalToAI();
        // A boss fight doubles the right side's goal: a score of 3 becomes 5 instead of 4. It is
        // stored before the mission check, which therefore runs with the goal counted.
        SetrightScore(m_rightScore + (match->itIsBossFight ? 2 : 1));
        if (GameData::instance && GameData::instance->itIsMissions && MatchHooks::CheckForInGameMissions)
            MatchHooks::CheckForInGameMissions();
    }
    MatchReport& report = MatchReport::Get();
    report.Observe(*match);
    report.Snapshot(*match);
    StartSequence(GoalSequence());
}

Sequence ModeCTRLSoccer::GoalSequence() {
    InGameController* match = InGameController::instance;
    if (GameController* gc = GameController::instance) gc->PlaySound(GameController::SoundType::GoalCheers, 0);
    if (match) {
        if (GameObject* text = match->GoalText.get()) text->SetActive(true);
        if (GameObject* fx = match->GoalFX.get()) {
            GameObject* copy = Instantiate(fx, fx->parent());
            copy->SetActive(true);
            Destroy(copy, 2.0f);
        }
    }
    if (CameraCTRL* cam = CameraCTRL::OnMainCamera()) cam->FocusOnBall();
    co_await GameController::WaitForRealSeconds(2.0f);
    if (CameraCTRL* cam = CameraCTRL::OnMainCamera()) cam->UnFocusOnBall();
    co_await Wait(3.0f);
    // The match may have ended or gone during the waits, so the instance is read again, and one
    // that is no longer live is not reset.
    match = InGameController::instance;
    if (match && match->gameIsLive) {
        ++MatchReport::Get().goalReloads;
        match->ResetBoxers();
    }
}
