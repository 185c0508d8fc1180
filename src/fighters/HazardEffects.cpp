/*
 * Works out who was touched and where, and turns one touch into a push and up to three short-lived
 * effect objects. It keeps no state of its own: the hazard passes in its templates, and
 * HeadController supplies the ones left empty. FighterSide is the filter to call first, since
 * PushFighter and Play do not look at the tags.
 */
#include "fighters/HazardEffects.h"

#include "app/GameController.h"
#include "match/HeadController.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Random.h"

namespace HazardEffects {

int FighterSide(const Collision2D& touch) {
    GameObject* root = touch.root.get();
    // A touch without a recorded root is traced from the touching object up to its root, where the
    // side tags are read.
    if (!root) {
        GameObject* o = touch.gameObject.get();
        root = o ? o->root() : nullptr;
    }
    if (!root) return -1;
    if (root->CompareTag("Left")) return 1;
    if (root->CompareTag("Right")) return 0;
    return -1;
}

Vec2 TouchPoint(const Collision2D& touch) { return touch.contactCount > 0 ? touch.contacts[0].point : touch.point; }

void PushFighter(const Collision2D& touch, Vec2 point, Vec2 hazard) {
    GameObject* root = touch.root.get();
    GameObject* body = root ? root->ChildAt(1) : nullptr;
    auto* rb = body ? body->GetComponent<Rigidbody2D>() : nullptr;
    if (!rb) return;
    Vec2 d = point - hazard;
    const float len = d.Length();
    // A touch right at the hazard's centre has no direction; it pushes nothing rather than NaN.
    if (len < 1e-5f) return;
    // Dividing by the length makes the push equally strong at any distance: an offset of (3, 4)
    // has length 5 and is scaled by 200 to (600, 800), an impulse of 1000.
    rb->AddForce(d * (kPushPower / len), ForceMode2D::Impulse);
}

Ref<GameObject> SharedBlood() {
    GameController* gc = GameController::instance;
    return gc ? gc->BloodFXForAllBoxers : Ref<GameObject>();
}

void Play(Vec2 point, const Ref<GameObject>& blood, const Ref<GameObject>& words, const Ref<GameObject>& sparkles,
          const std::vector<Sprite>& wordFXs, const Ref<GameObject>& levelPlane) {
    if (GameObject* tpl = blood ? blood.get() : HeadController::DefaultBloodFX()) {
        GameObject* fx = Instantiate(tpl, point, 0);
        if (auto* p = fx->GetComponent<ParticleBurst>()) {
            // A cut sprays upwards and falls onto the floor line.
            p->direction = 90;
            p->spread = 120;
            // Without a plane the template's own floor settings stay as they are. Both fields have
            // to be set before Play starts the burst.
            if (levelPlane) {
                p->useFloor = true;
                p->floorObject = levelPlane;
            }
            p->Play();
        }
        Destroy(fx, 4.0f);
    }
    const std::vector<Sprite>& list = wordFXs.empty() ? HeadController::DefaultWords() : wordFXs;
    // An empty word list skips the word altogether, because the random index below needs at least
    // one sprite to choose from.
    if (GameObject* tpl = words ? words.get() : HeadController::DefaultWordFX(); tpl && !list.empty()) {
        GameObject* w = Instantiate(tpl, point, 0);
        if (auto* sr = w->GetComponent<SpriteRenderer>()) sr->sprite = list[Random::Range(0, static_cast<int>(list.size()))];
        Destroy(w, 2.0f);
    }
    if (GameObject* tpl = sparkles ? sparkles.get() : HeadController::DefaultSparklesFX()) {
        GameObject* s = Instantiate(tpl, point, 0);
        Destroy(s, 1.0f);
    }
}

}  // namespace HazardEffects
