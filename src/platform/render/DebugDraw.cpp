/*
 * Queues debug shapes in world space while drawing is switched on and turns them into screen-space
 * lines and rectangles when the renderer flushes them. DebugDraw and DebugDrawQueue share one
 * file-local list: the first appends, the second reads and empties it. Flush leaves the list as it
 * was, so shapes repeat until Clear runs.
 */
#include "platform/render/DebugDraw.h"

#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DebugDrawQueue.h"
#include "platform/render/Renderer.h"

namespace {
struct Item {
    enum Kind { LineK, CircleK, PointK } kind;
    Vec2 a, b;
    // World-space radius for a circle, but full side length in pixels for a point.
    float r;
    Color c;
};
std::vector<Item> g_items;
bool g_enabled = false;
}  // namespace

namespace DebugDraw {
void Line(Vec2 a, Vec2 b, Color colour) {
    if (g_enabled) g_items.push_back({Item::LineK, a, b, 0, colour});
}
void Circle(Vec2 centre, float radius, Color colour) {
    if (g_enabled) g_items.push_back({Item::CircleK, centre, {}, radius, colour});
}
void Point(Vec2 p, float sizePixels, Color colour) {
    if (g_enabled) g_items.push_back({Item::PointK, p, {}, sizePixels, colour});
}
bool Enabled() { return g_enabled; }
void SetEnabled(bool on) {
    g_enabled = on;
    // Drops shapes already queued, so none appear after switching off.
    if (!on) g_items.clear();
}
}  // namespace DebugDraw

namespace DebugDrawQueue {
void Flush(const Camera& cam) {
    for (const Item& it : g_items) {
        switch (it.kind) {
            case Item::LineK: Draw::Line(cam.WorldToScreenPoint(it.a), cam.WorldToScreenPoint(it.b), it.c); break;
            case Item::CircleK: {
                const int n = 24;
                Vec2 prev = cam.WorldToScreenPoint(it.a + Vec2{it.r, 0});
                // 24 chords of 15 degrees each; i runs to n inclusive so the last chord closes the
                // ring.
                for (int i = 1; i <= n; ++i) {
                    float ang = i * 2 * kPi / n;
                    Vec2 p = cam.WorldToScreenPoint(it.a + Vec2{std::cos(ang) * it.r, std::sin(ang) * it.r});
                    Draw::Line(prev, p, it.c);
                    prev = p;
                }
                break;
            }
            case Item::PointK: {
                Vec2 p = cam.WorldToScreenPoint(it.a);
                Draw::FillRect({p.x - it.r * 0.5f, p.y - it.r * 0.5f, it.r, it.r}, it.c);
                break;
            }
        }
    }
}
void Clear() { g_items.clear(); }
int QueuedCount() { return static_cast<int>(g_items.size()); }
}  // namespace DebugDrawQueue
