/*
 * Turns the first touch by a human-played left fighter into a hit, sparkles and a sound, then
 * removes the pick-up.
 */
#include "fighters/PickableCTRL.h"

#include "app/GameController.h"
#include "match/HeadController.h"
#include "match/InGameController.h"
#include "platform/physics/Contacts.h"

void PickableCTRL::OnTriggerEnter2D(const Collision2D& touch) {
    if (!canPick) return;
    GameObject* root = touch.root.get();
    InGameController* match = InGameController::instance;
    if (!root || !root->CompareTag("Left") || !match || match->leftIsAi) return;
    // Cleared at once because the object lives on for 0.1 s after the pick, and another touch in
    // that time must not hit again.
    canPick = false;
    match->HitDetected(true, 151);
    if (GameObject* tpl = pickedUpSparklesFX ? pickedUpSparklesFX.get() : HeadController::DefaultSparklesFX()) {
        GameObject* s = Instantiate(tpl, gameObject()->position(), 0);
        Destroy(s, 1.0f);
    }
    if (GameController* gc = GameController::instance) gc->PlaySound(GameController::SoundType::SFXManual, 10);
    Destroy(gameObject(), 0.1f);
}
