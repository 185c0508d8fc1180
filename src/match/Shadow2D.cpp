/*
 * Each frame sets a shadow between a fighter's head and ground point: their horizontal gap gives
 * its width, the ground point's height its opacity. Start must have found both objects, or Update
 * changes nothing.
 */
#include "match/Shadow2D.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteRenderer.h"

void Shadow2D::Start() {
    GameObject* root = gameObject()->root();
    boxerCenter = root->GetChild(1);
    boxerGround = boxerCenter ? boxerCenter->GetChild(1) : Ref<GameObject>();
    boxerHead = root->GetChild(0);
    spriteColor = Ref<SpriteRenderer>(gameObject()->GetComponent<SpriteRenderer>());
    // The menu shows its fighters on a stage.
    if (Engine::Get().ActiveSceneName() == "Main_Scene") {
        Vec2 p = gameObject()->localPosition();
        gameObject()->SetLocalPosition({p.x, -8});
    }
}

// The two alpha fields say how much is taken off full opacity, so with their defaults the shadow
// has 0.1 at height 0.8 or below and 0.01 at 7 or above.
float Shadow2D::AlphaForHeight(float groundY) const {
    float t = std::clamp((groundY - 0.8f) / (7.0f - 0.8f), 0.0f, 1.0f);
    return 1.0f - (minShadowAlpha + (maxShadowAlpha - minShadowAlpha) * t);
}

void Shadow2D::Update() {
    GameObject* ground = boxerGround.get();
    GameObject* head = boxerHead.get();
    if (!ground || !head) return;
    Vec2 g = ground->position(), h = head->position();
    GameObject* self = gameObject();
    Vec2 scale = self->localScale();
    self->SetLocalScale({std::clamp(std::fabs(g.x - h.x), 2.0f, 5.0f), scale.y});
    if (SpriteRenderer* sr = spriteColor.get()) sr->color.a = AlphaForHeight(g.y);
    Vec2 p = self->position();
    self->SetPosition({(h.x + g.x) * 0.5f, p.y});
}
