/*
 * Runs the lives and hazards of a match. Start shows the lives and faces and launches
 * PlaceHazards, which brings the spikes and the left saw after its own waits. Update counts live
 * time, adds the right saw by that clock and ends the round when a life is low enough. Of the
 * hazards placed here, just the right saw depends on roundTime, which is carried over a reload.
 */
#include "fighters/ModeCTRLTrap.h"

#include <algorithm>

#include "fighters/BoxerArt.h"
#include "fighters/CircularSaw.h"
#include "fighters/Spikes.h"
#include "match/InGameController.h"
#include "platform/system/Random.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kFloorY = -3.2f;
constexpr float kSawStartX = 40;
constexpr float kSecondSawAfter = 40;
}  // namespace

void ModeCTRLTrap::SetBarWidth(int bar, int value) {
    InGameController* match = InGameController::instance;
    GameObject* panel = match ? match->UITrapMode.get() : nullptr;
    GameObject* holder = panel ? panel->ChildAt(bar) : nullptr;
    GameObject* fill = holder ? holder->ChildAt(0) : nullptr;
    auto* image = fill ? fill->GetComponent<Image>() : nullptr;
    if (!image) {
        if (panel && !m_panelReported) {
            m_panelReported = true;
            Log::Errorf("VESK| Trap mode panel has no bar fill at child {}", bar);
        }
        return;
    }
    RectTransform* rt = image->rectTransform();
    // A life below 0 for the frame before the match is decided leaves the fill empty.
    rt->sizeDelta = {static_cast<float>(std::max(value, 0)), rt->sizeDelta.y};
}

void ModeCTRLTrap::SetleftLife(int value) {
    m_leftLife = value;
    SetBarWidth(kLeftLifeBar, value);
}

void ModeCTRLTrap::SetrightLife(int value) {
    m_rightLife = value;
    SetBarWidth(kRightLifeBar, value);
}

void ModeCTRLTrap::ShowFaces() {
    InGameController* match = InGameController::instance;
    GameObject* panel = match ? match->UITrapMode.get() : nullptr;
    if (!panel) return;
    const int ids[2] = {match->currentLeftBoxerId, match->currentRightBoxerId};
    for (int i = 0; i < 2; ++i) {
        GameObject* face = panel->ChildAt(i == 0 ? kLeftFace : kRightFace);
        auto* image = face ? face->GetComponent<Image>() : nullptr;
        if (image) image->sprite = BoxerArt::IconFaceFor(ids[i]);
    }
}

void ModeCTRLTrap::Start() {
    SetleftLife(m_leftLife);
    SetrightLife(m_rightLife);
    ShowFaces();
    StartSequence(PlaceHazards());
}

GameObject* ModeCTRLTrap::PlaceSaw(bool left) {
    GameObject* tpl = Engine::Get().LoadTemplate("Props/Circular_Saw");
    if (!tpl) return nullptr;
    // The saw reads its side when it starts.
    if (GameObject* blade = tpl->ChildAt(1))
        if (auto* saw = blade->GetComponent<CircularSaw>()) saw->isLeftSaw = left;
    // The side was written into the template itself, so it must be set before each copy is made;
    // otherwise the right saw would start with the side left there by the left one.
    GameObject* s = Instantiate(tpl, Vec2{left ? -kSawStartX : kSawStartX, kFloorY}, 0);
    s->SetActive(true);
    return s;
}

GameObject* ModeCTRLTrap::PlaceSpikes() {
    GameObject* tpl = Engine::Get().LoadTemplate("Props/Spikes");
    if (!tpl) return nullptr;
    GameObject* s = Instantiate(tpl, Vec2{Random::Range(Spikes::kMinX, Spikes::kMaxX), kFloorY}, 0);
    s->SetActive(true);
    return s;
}

// The waits add up: spikes after 4 s, the left saw after 4 + 11 = 15 s. They begin anew with each
// component and, unlike Update, test no match state.
Sequence ModeCTRLTrap::PlaceHazards() {
    co_await Wait(4.0f);
    PlaceSpikes();
    co_await Wait(11.0f);
    PlaceSaw(true);
}

void ModeCTRLTrap::Update() {
    InGameController* match = InGameController::instance;
    if (!match || !match->gameIsLive || match->timeIsFreezed) return;
    roundTime += Time::deltaTime;
    // The flag limits this to one saw per component. It is not carried over but roundTime is:
    // after a reload at 55 s, the first live Update brings the right saw back at once.
    if (roundTime > kSecondSawAfter && !secondSaw) {
        secondSaw = true;
        PlaceSaw(false);
    }
    // The left life is tested first, so RoundEnded is called once even if both are at 109 or less.
    if (m_leftLife <= kDecidingLife) {
        SetleftLife(0);
        match->RoundEnded();
    } else if (m_rightLife <= kDecidingLife) {
        SetrightLife(0);
        match->RoundEnded();
    }
}
