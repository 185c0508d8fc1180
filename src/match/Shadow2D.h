#pragma once
// A fighter's ground shadow: stretches with the fighter's lean and fades as the fighter rises.
#include "platform/core/Engine.h"

class SpriteRenderer;

class Shadow2D : public ComponentOf<Shadow2D> {
public:
    float minShadowAlpha = 0.9f;
    float maxShadowAlpha = 0.99f;
    Ref<GameObject> boxerCenter;
    Ref<GameObject> boxerGround;
    Ref<GameObject> boxerHead;
    Ref<SpriteRenderer> spriteColor;

    void Start() override;
    void Update() override;
    // Opacity for a ground-check point at this height.
    float AlphaForHeight(float groundY) const;
};
