/*
 * Cycles the sprites of a patch that is detached from its fighter in the arena, moves it to its
 * target point on every update and destroys it once that target is gone.
 */
#include "match/NakedPixelCTRL.h"

#include "platform/render/SpriteRenderer.h"

void NakedPixelCTRL::Start() {
    m_CurrSpriteRend = Ref<SpriteRenderer>(gameObject()->GetComponent<SpriteRenderer>());
    if (Engine::Get().ActiveSceneName() != "Arena_Scene") return;
    // Detached, so it keeps its own orientation while the fighter tumbles.
    gameObject()->SetParent(nullptr, true);
    StartSequence(Animate());
}

Sequence NakedPixelCTRL::Animate() {
    while (true) {
        if (!PixelSprites.empty()) {
            currSprite = (currSprite + 1) % static_cast<int>(PixelSprites.size());
            if (SpriteRenderer* sr = m_CurrSpriteRend.get()) sr->sprite = PixelSprites[currSprite];
        }
        // Outside the check on purpose: with an empty sprite list the loop would otherwise spin
        // without ever yielding.
        co_await Wait(0.1f);
    }
}

void NakedPixelCTRL::Update() {
    GameObject* target = TargetPoint.get();
    if (!target) {
        Destroy(gameObject());
        return;
    }
    gameObject()->SetPosition(target->position());
}
