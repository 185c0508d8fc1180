#pragma once
// Walks a canvas tree in draw order, resolving each element's rectangle, transform, group alpha,
// interactivity and clipping. Shared by drawing and pointer hit tests.
#include <functional>

#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

class Canvas;

struct UIVisit {
    GameObject* obj = nullptr;
    UIXform xf;
    UIRect rect;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool hasClip = false;
    RectF clip;  // screen pixels, valid when hasClip
    float scale = 1;
    float screenHeight = 0;
    RectF ScreenRect() const;
};

// enter runs before an element's children (return false to skip them); leave after them.
// forDrawing applies the elements' draw scales.
void VisitUI(Canvas* root, const std::function<bool(const UIVisit&)>& enter,
             const std::function<void(const UIVisit&)>& leave, bool forDrawing = false);
