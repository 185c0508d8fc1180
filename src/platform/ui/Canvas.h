#pragma once
// A screen-space canvas: the root of a UI tree. It scales with the screen from a reference
// resolution (1920x1080), matching the width (matchWidthOrHeight 0), the height (1) or a
// blend between them, like mobile UI toolkits. Root canvases draw over the world in
// sortingOrder, and within a canvas children draw over their parents in sibling order.
//
// The first canvas installs the pointer dispatch as an input-phase frame hook (EventSystem.h).
#include <vector>

#include "platform/core/Object.h"

class Canvas final : public ComponentOf<Canvas> {
public:
    Canvas();
    Canvas(const Canvas& o);
    ~Canvas() override;

    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;  // 0 = match width, 1 = match height
    bool scaleWithScreenSize = true;
    int sortingOrder = 0;

    float scaleFactor() const;  // screen pixels per canvas unit
    Vec2 size() const;          // canvas units
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    bool IsRoot() const;

    void Awake() override;
    // Focus loss lets go of every held pointer without a click.
    void OnApplicationFocus(bool focus) override;

    static float ScaleFor(Vec2 reference, float match, Vec2 screen);
    static Vec2 DefaultSize();  // canvas size at the default settings for the current screen
    static const std::vector<Canvas*>& All();
    // Active root canvases in draw order.
    static std::vector<Canvas*> Roots();
};

class Image;
namespace UIRender {
// Pictures that hide the whole screen this frame (see Image::coversBehind): the root canvas they
// are drawn in and their objects. The world and everything drawn before the first of them is
// hidden.
struct Cover {
    Canvas* canvas = nullptr;
    std::vector<GameObject*> objects;
};
bool FindCover(Cover& out);
// Draws every active root canvas (called by the renderer after the world). With a cover, what it
// hides is only prepared (Draw::BeginPrepare): the canvases before the cover's and, in its
// canvas, everything before its first picture.
void DrawCanvases(const Cover* cover = nullptr);
}  // namespace UIRender
