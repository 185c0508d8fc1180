#pragma once
// Orthographic camera. orthographicSize is half the visible height in world units; the width
// follows the screen's aspect ratio. Screen points are pixels, origin top-left, y down.
#include <vector>

#include "platform/core/Object.h"

class Camera : public ComponentOf<Camera> {
public:
    Camera();
    Camera(const Camera& o);
    ~Camera() override;

    float orthographicSize = 5;
    Color backgroundColor = Color::RGB8(40, 44, 60);
    bool clearWithBackground = true;

    // The camera tagged "MainCamera" (else the first one) that is active and enabled.
    static Camera* main();
    static const std::vector<Camera*>& All();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float PixelsPerUnit() const;  // screen pixels per world unit
    Vec2 Position() const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    // Viewport: (0, 0) bottom-left to (1, 1) top-right.
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Affine2 WorldToScreenMatrix() const;
    // Visible world half extents.
    Vec2 HalfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }
};

// Screen size the cameras and canvases work with: the renderer's output, else the input's
// screen size, else 1280x720.
Vec2 CurrentScreenSize();
