#pragma once
// World-space debug shapes queued during a frame and drawn over the world by the renderer
// (collider outlines, joints, contact points). Cleared after each rendered frame.
#include "platform/core/Math.h"

namespace DebugDraw {
void Line(Vec2 a, Vec2 b, Color colour);
void Circle(Vec2 centre, float radius, Color colour);
void Point(Vec2 p, float sizePixels, Color colour);
bool Enabled();          // toggled with F3 in a window
void SetEnabled(bool on);
}  // namespace DebugDraw
