/*
 * Counts the round down, keeps both scores and mirrors them onto the panel's labels. The fields
 * hold the real values and the labels are looked up anew for each write, so counting goes on
 * without a panel. Update runs the clock only while the match is live and not frozen, and reports
 * the end of the round to the match.
 */
#include "fighters/ModeCTRLCrazy.h"

#include <string>

#include "match/InGameController.h"
#include "platform/ui/Text.h"

std::string ModeCTRLCrazy::ClockText(float seconds) { return std::to_string(Mathf::RoundToInt(seconds)); }

Text* ModeCTRLCrazy::PanelText(int child, bool clock) const {
    InGameController* match = InGameController::instance;
    GameObject* panel = match ? match->UICrazyMode.get() : nullptr;
    if (!panel) return nullptr;
    GameObject* label = panel->ChildAt(child);
    // The clock's label lies one level deeper than the score labels, inside its own panel.
    if (label && clock) label = label->ChildAt(0);
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    // Logged once per component, whichever label is missing first, since the clock asks again in
    // each live frame.
    if (!text && !m_panelReported) {
        m_panelReported = true;
        Log::Errorf("VESK| Crazy mode panel has no label at child {}", child);
    }
    return text;
}

void ModeCTRLCrazy::SetleftScore(int value) {
    // Stored before the label is looked up, so the score counts even if nothing can show it.
    m_leftScore = value;
    if (Text* t = PanelText(kLeftScoreChild, false)) t->SetText(std::to_string(value));
}

void ModeCTRLCrazy::SetrightScore(int value) {
    m_rightScore = value;
    if (Text* t = PanelText(kRightScoreChild, false)) t->SetText(std::to_string(value));
}

void ModeCTRLCrazy::WriteClock() {
    if (Text* t = PanelText(kClockPanelChild, true)) t->SetText(ClockText(roundTime));
}

void ModeCTRLCrazy::Start() {
    // The panel shows the carried values from the first frame on, before the clock runs.
    SetleftScore(m_leftScore);
    SetrightScore(m_rightScore);
    WriteClock();
}

void ModeCTRLCrazy::Update() {
    InGameController* match = InGameController::instance;
    if (!match || !match->gameIsLive || match->timeIsFreezed) return;
    roundTime -= Time::deltaTime;
    WriteClock();
    if (roundTime < 0) {
        roundTime = 0;
        // The frame that ends the round shows 0, never a negative second.
        WriteClock();
        match->RoundEnded();
    }
}
