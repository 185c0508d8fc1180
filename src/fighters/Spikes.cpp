/*
 * Moves the spikes on a timer and strikes the fighter that touches them. Start creates a keeper
 * object whose MoveLoop calls MoveOnce; a touch arrives in OnTriggerEnter2D, which reports the hit
 * and starts Recover on the same keeper. The two paths meet in spikeEnabled: a strike clears it
 * and the next move sets it again.
 */
#include "fighters/Spikes.h"

#include "app/GameController.h"
#include "fighters/HazardEffects.h"
#include "match/InGameController.h"
#include "platform/physics/Contacts.h"
#include "platform/system/Random.h"
#include "platform/ui/Animator.h"

namespace {
bool MatchLive() { return InGameController::instance && InGameController::instance->gameIsLive; }
}  // namespace

// Points the clone's references at its own copies of the effects and animator instead of those of
// the source.
void Spikes::OnCloned(const CloneMap& map) {
    hitWordsFX = map.Remap(hitWordsFX);
    hitSparklesFX = map.Remap(hitSparklesFX);
    bloodParticleFX = map.Remap(bloodParticleFX);
    CurrentAnimator = map.Remap(CurrentAnimator);
}

void Spikes::Start() {
    if (Ref<GameObject> blood = HazardEffects::SharedBlood()) bloodParticleFX = blood;
    if (!m_levelPlane) m_levelPlane = FindByName("Level_Line");
    if (!m_clock) {
        GameObject* keeper = GameObject::Create("SpikesClock");
        m_clock = Ref<SpikesClock>(keeper->AddComponent<SpikesClock>());
        m_clock->StartSequence(MoveLoop(Ref<Spikes>(this)));
    }
}

void Spikes::OnDestroy() {
    if (SpikesClock* clock = m_clock.get()) Destroy(clock->gameObject());
}

// Runs on the keeper, so it may resume after the spikes are gone; hence the Ref, checked again
// after the wait.
Sequence Spikes::MoveLoop(Ref<Spikes> self) {
    while (self) {
        co_await Wait(kMoveEvery);
        if (Spikes* s = self.get()) s->MoveOnce();
    }
}

void Spikes::MoveOnce() {
    // Outside a live match the move and the arming are skipped, but the loop keeps running.
    if (!MatchLive()) return;
    const float x = Random::Range(kMinX, kMaxX);
    GameObject* root = gameObject()->root();
    root->SetActive(false);
    root->SetPosition({x, kFloorY});
    root->SetActive(true);
    spikeEnabled = true;
}

bool Spikes::RecoveryPending(bool left) const { return m_recovery[left ? 0 : 1].IsRunning(); }

Sequence Spikes::Recover(bool left) {
    co_await Wait(kKnockout);
    InGameController* match = InGameController::instance;
    // The match may have ended during the 4 s wait, so it is looked up and checked afresh.
    if (match && match->gameIsLive) match->KnockoutDetected(left, true);
}

void Spikes::OnTriggerEnter2D(const Collision2D& touch) {
    if (!spikeEnabled || !MatchLive()) return;
    const int side = HazardEffects::FighterSide(touch);
    if (side < 0) return;
    const bool left = side == 1;
    // Disarmed before anything else, so another collider of the same fighter cannot strike twice.
    spikeEnabled = false;
    InGameController* match = InGameController::instance;
    match->HitDetected(left, 150);
    // Puts the fighter down; the matching call with true comes from Recover.
    match->KnockoutDetected(left, false);
    if (GameController* gc = GameController::instance) gc->PlaySound(GameController::SoundType::HitDetected, 0);
    // A second strike on a fighter already down starts its 4 s again: the earlier recovery must
    // not stand it up early.
    if (SpikesClock* clock = m_clock.get()) {
        SequenceHandle& pending = m_recovery[left ? 0 : 1];
        clock->StopSequence(pending);
        pending = clock->StartSequence(Recover(left));
    }
    const Vec2 point = HazardEffects::TouchPoint(touch);
    HazardEffects::PushFighter(touch, point, gameObject()->position());
    HazardEffects::Play(point, bloodParticleFX, hitWordsFX, hitSparklesFX, wordFXs, m_levelPlane);
    if (Animator* a = CurrentAnimator.get()) a->SetTrigger("hide");
}
