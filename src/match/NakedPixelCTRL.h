#pragma once
// A small animated pixel patch that follows a point of a fighter.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class SpriteRenderer;

class NakedPixelCTRL : public ComponentOf<NakedPixelCTRL> {
public:
    std::vector<Sprite> PixelSprites;
    Ref<GameObject> TargetPoint;
    int currSprite = 0;
    Ref<SpriteRenderer> m_CurrSpriteRend;

    void Start() override;
    void Update() override;

private:
    Sequence Animate();
};
