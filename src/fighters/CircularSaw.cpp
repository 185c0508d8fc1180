/*
 * Moves the saw's root along x while sawEnabled is set, and turns a fighter's touch into a
 * reported hit, its effects and two timed sequences. One sequence switches the saw back on through
 * SetRunning, the other puts the root back at its start. Each is stopped through its handle before
 * it is started again, so a new request replaces the old one. Start has to run first, since it
 * mirrors the travel values and finds the animator that SetRunning uses.
 */
#include "fighters/CircularSaw.h"

#include <cmath>

#include "app/GameController.h"
#include "fighters/HazardEffects.h"
#include "match/InGameController.h"
#include "platform/physics/Contacts.h"
#include "platform/ui/Animator.h"

namespace {
constexpr float kFloorY = -3.2f;
}

GameObject* CircularSaw::SawRoot() const { return gameObject()->parent() ? gameObject()->parent() : gameObject(); }

void CircularSaw::OnCloned(const CloneMap& map) {
    hitWordsFX = map.Remap(hitWordsFX);
    hitSparklesFX = map.Remap(hitSparklesFX);
    bloodParticleFX = map.Remap(bloodParticleFX);
    m_animCtrl = map.Remap(m_animCtrl);
}

void CircularSaw::Start() {
    if (Ref<GameObject> blood = HazardEffects::SharedBlood()) bloodParticleFX = blood;
    if (!isLeftSaw) {
        // The fields are written for the left saw. With the defaults the right one starts at 40,
        // moves by -0.1 a frame and wraps at -60.
        sawSpeed = -sawSpeed;
        sawStartPosition = -sawStartPosition;
        sawLimit = -sawLimit;
    }
    m_animCtrl = Ref<Animator>(SawRoot()->GetComponent<Animator>());
    StartSequence(FindLevelPlane());
    SawSwitch(2);
}

Sequence CircularSaw::FindLevelPlane() {
    // Until this wait is over m_levelPlane is empty, and HazardEffects::Play then sets no floor
    // for the blood.
    co_await Wait(0.5f);
    m_levelPlane = FindByName("Level_Line");
}

void CircularSaw::SetRunning(bool on) {
    sawEnabled = on;
    if (Animator* a = m_animCtrl.get()) a->SetBool("enabled", on);
    if (GameObject* sparks = SawRoot()->ChildAt(2)) sparks->SetActive(on);
}

void CircularSaw::SawSwitch(float delay) {
    StopSequence(m_switch);
    m_switch = StartSequence(SwitchAfter(delay));
}

Sequence CircularSaw::SwitchAfter(float delay) {
    SetRunning(false);
    co_await Wait(delay);
    SetRunning(true);
}

void CircularSaw::Update() {
    InGameController* match = InGameController::instance;
    if (!match || !match->gameIsLive) SawSwitch(30);
    GameObject* root = SawRoot();
    Vec2 p = root->position();
    // The window reaches 1 to both sides of the limit, so a step of 0.1 cannot jump over it: the
    // left saw goes from about 59 back to -40.
    if (std::fabs(p.x - sawLimit) <= 1) root->SetPosition({sawStartPosition, p.y});
    if (sawEnabled && Time::timeScale > 0) {
        root->Translate({sawSpeed, 0}, Space::Self);
        gameObject()->SetLocalRotation(gameObject()->localRotation() - sawSpeed * spinPerUnit);
    }
}

void CircularSaw::OnTriggerEnter2D(const Collision2D& touch) {
    if (!sawEnabled) return;
    const int side = HazardEffects::FighterSide(touch);
    if (side < 0) return;
    const bool left = side == 1;
    if (InGameController* match = InGameController::instance) match->HitDetected(left, 20);
    const Vec2 point = HazardEffects::TouchPoint(touch);
    HazardEffects::PushFighter(touch, point, gameObject()->position());
    HazardEffects::Play(point, bloodParticleFX, hitWordsFX, hitSparklesFX, wordFXs, m_levelPlane);
    if (GameController* gc = GameController::instance) gc->PlaySound(GameController::SoundType::HitDetected, 0);
    // The reset below moves the root after 3 s and this switch ends after 4 s, so the jump back to
    // the start happens while the saw is off.
    SawSwitch(4);
    StopSequence(m_reset);
    m_reset = StartSequence(ResetToStart());
}

Sequence CircularSaw::ResetToStart() {
    if (Animator* a = m_animCtrl.get()) a->SetTrigger("goDown");
    co_await Wait(3.0f);
    SawRoot()->SetPosition({sawStartPosition, kFloorY});
}
