#pragma once
// Draws a sprite at its object's pose, tinted, optionally flipped, in a sorting layer.
#include <string>

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

class SpriteRenderer final : public ComponentOf<SpriteRenderer>, public WorldDrawable {
public:
    Sprite sprite;
    Color color = Color::white;  // tint and alpha
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // World size to stretch the sprite to; (0, 0) draws it at its natural size.
    Vec2 drawSize{0, 0};

    // The world matrix the sprite is drawn with. By default the object's pose as RenderPose
    // answers it (interpolated for simulated bodies); override for special cases.
    virtual Affine2 DrawTransform() const;
    // Size in world units before the object's scale.
    Vec2 LocalSize() const;

    bool IsVisible() const override;
    int SortingLayerValue() const override;
    int SortingOrderValue() const override { return sortingOrder; }
    void DrawWorld(const Camera& cam) override;
};

// Draws a sprite with a world matrix through a camera (shared by renderers and effects).
void DrawSpriteWorld(const Sprite& s, const Affine2& world, Vec2 size, Color tint, bool flipX, bool flipY,
                     const Camera& cam);
