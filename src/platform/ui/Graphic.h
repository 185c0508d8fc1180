#pragma once
// Base of everything a canvas draws (images, texts). A graphic is also what pointer hits land
// on: raycastTarget makes its rectangle catch pointers for the widgets above it.
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

struct UIDrawContext {
    UIXform xf;          // own space -> canvas space
    UIRect rect;         // own rectangle (own space)
    float alpha = 1;     // product of canvas group alphas above
    float canvasScale = 1;  // screen pixels per canvas unit
    float screenHeight = 0;
    Vec2 ToScreen(Vec2 local) const {
        Vec2 c = xf.Apply(local);
        return {c.x * canvasScale, screenHeight - c.y * canvasScale};
    }
    RectF ScreenRect() const { return ScreenRectOf(rect); }
    RectF ScreenRectOf(const UIRect& r) const {
        Vec2 a = ToScreen({r.x, r.y + r.height});
        Vec2 b = ToScreen({r.x + r.width, r.y});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    float PixelsPerUnitX() const { return std::abs(xf.scale.x) * canvasScale; }
    float PixelsPerUnitY() const { return std::abs(xf.scale.y) * canvasScale; }
};

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;
    // Multiplied over color by widgets (a button's pressed and disabled tints).
    Color stateTint{1, 1, 1, 1};
    Color Tinted(float alpha) const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * alpha};
    }

    virtual void DrawUI(const UIDrawContext& ctx) = 0;
    RectTransform* rectTransform() const { return RectOf(gameObject()); }
};
