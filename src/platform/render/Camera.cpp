/*
 * Keeps a list of the cameras alive, picks the main one, and converts between world units (y up),
 * screen pixels (y down) and viewport fractions. Nothing is cached: each conversion reads the
 * current screen size, the object's position and orthographicSize.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace {
std::vector<Camera*>& Cams() {
    static std::vector<Camera*> c;
    return c;
}
}  // namespace

// Renderer size first, then the input system's if positive, then 1280x720, so callers get a size
// before the renderer is ready.
Vec2 CurrentScreenSize() {
    if (Renderer::IsReady()) return {static_cast<float>(Renderer::Width()), static_cast<float>(Renderer::Height())};
    Vec2 s = Input::ScreenSize();
    if (s.x > 0 && s.y > 0) return s;
    return {1280, 720};
}

Camera::Camera() { Cams().push_back(this); }
Camera::Camera(const Camera& o)
    : ComponentOf<Camera>(o), orthographicSize(o.orthographicSize), backgroundColor(o.backgroundColor),
      clearWithBackground(o.clearWithBackground) {
    Cams().push_back(this);
}
Camera::~Camera() {
    auto& c = Cams();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
const std::vector<Camera*>& Camera::All() { return Cams(); }

// The first usable camera tagged MainCamera wins, else the first usable one in creation order,
// else null.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cams()) {
        if (!c->owner_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return static_cast<int>(CurrentScreenSize().x); }
int Camera::pixelHeight() const { return static_cast<int>(CurrentScreenSize().y); }
float Camera::aspect() const {
    Vec2 s = CurrentScreenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}
float Camera::PixelsPerUnit() const {
    // orthographicSize is half the view's height: 5 on a 720-pixel screen gives 72 pixels per
    // unit. The floor avoids dividing by zero.
    return CurrentScreenSize().y / (2.0f * std::max(0.001f, orthographicSize));
}
Vec2 Camera::Position() const { return owner_ ? gameObject()->position() : Vec2{}; }

Affine2 Camera::WorldToScreenMatrix() const {
    Vec2 s = CurrentScreenSize();
    float k = PixelsPerUnit();
    Vec2 c = Position();
    Affine2 m;
    m.a = k;
    m.b = 0;
    m.c = 0;
    m.d = -k;
    // Puts the camera's position at mid-screen: at 1280x720, k 72 and camera (2, 1), tx is 496 and
    // ty 432, so (2, 1) maps to (640, 360).
    m.tx = s.x * 0.5f - c.x * k;
    m.ty = s.y * 0.5f + c.y * k;
    return m;
}
Vec2 Camera::WorldToScreenPoint(Vec2 w) const { return WorldToScreenMatrix().Apply(w); }
Vec2 Camera::ScreenToWorldPoint(Vec2 p) const { return WorldToScreenMatrix().Inverse().Apply(p); }
Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
    Vec2 c = Position(), h = HalfExtents();
    // Viewport (0, 0) is the bottom left and (0.5, 0.5) the camera's position.
    return {c.x + (v.x * 2 - 1) * h.x, c.y + (v.y * 2 - 1) * h.y};
}
Vec2 Camera::WorldToViewportPoint(Vec2 w) const {
    Vec2 c = Position(), h = HalfExtents();
    return {((w.x - c.x) / h.x + 1) * 0.5f, ((w.y - c.y) / h.y + 1) * 0.5f};
}
