/*
 * Turns a sprite's world matrix, size and pivot into four screen corners and draws it there,
 * unless it lies wholly off screen. DrawWorld() gathers these from the component and passes them
 * to DrawSpriteWorld(), which needs no component itself. An unrotated picture goes to
 * Draw::SpriteRect, any other to Draw::SpriteQuad.
 */
#include "platform/render/SpriteRenderer.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/RenderPose.h"
#include "platform/render/Renderer.h"

Affine2 SpriteRenderer::DrawTransform() const { return RenderPose::DrawMatrix(*gameObject()); }

Vec2 SpriteRenderer::LocalSize() const {
    // Both sides must be positive: (3, 0) still gives the natural size.
    if (drawSize.x > 0 && drawSize.y > 0) return drawSize;
    return sprite.worldSize();
}

bool SpriteRenderer::IsVisible() const {
    return owner_ && !destroyPending_ && sprite && color.a > 0 && isActiveAndEnabled();
}

int SpriteRenderer::SortingLayerValue() const { return SortingLayers::Value(sortingLayerName); }

void SpriteRenderer::DrawWorld(const Camera& cam) {
    DrawSpriteWorld(sprite, DrawTransform(), LocalSize(), color, flipX, flipY, cam);
}

void DrawSpriteWorld(const Sprite& s, const Affine2& world, Vec2 size, Color tint, bool flipX, bool flipY,
                     const Camera& cam) {
    if (!s) return;
    Affine2 m = cam.WorldToScreenMatrix() * world;
    Vec2 pv = s.pivot();
    // The pivot lands on the local origin: pivot 0.25 and width 4 give x from -1 to 3.
    float x0 = -pv.x * size.x, x1 = x0 + size.x;
    float y0 = -pv.y * size.y, y1 = y0 + size.y;
    // Cull what lies wholly off screen.
    Vec2 c[4] = {m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0}), m.Apply({x0, y0})};
    float minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
    for (auto& p : c) {
        minx = std::min(minx, p.x); maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y); maxy = std::max(maxy, p.y);
    }
    if (maxx < 0 || maxy < 0 || minx > Renderer::Width() || miny > Renderer::Height()) return;
    float u0 = flipX ? 1.f : 0.f, u1 = flipX ? 0.f : 1.f;
    float v0 = flipY ? 1.f : 0.f, v1 = flipY ? 0.f : 1.f;
    // Axis-aligned and unmirrored: a plain scaled copy, filtered, and cheapest.
    if (std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f) {
        // Two mirrorings cancel: flipX with a negative m.a draws unflipped. Screen y grows
        // downward, so an upright picture has a negative m.d and a positive one means mirrored.
        bool fx = flipX ^ (m.a < 0), fy = flipY ^ (m.d > 0);
        RectF dst{minx, miny, maxx - minx, maxy - miny};
        Draw::SpriteRect(s, dst, tint, nullptr, fx, fy);
        return;
    }
    Draw::SpriteQuad(s, c, tint, u0, v0, u1, v1);
}
