#pragma once
// Where objects are drawn. By default an object is drawn at its world transform; the physics
// layer can install a provider that answers an interpolated world pose for the objects it
// simulates, so 50 Hz physics looks smooth at 60 frames per second. Children of such an object
// are drawn relative to that pose.
#include <functional>

#include "platform/core/Math.h"

class GameObject;

namespace RenderPose {
// Returns true and fills worldOut for objects whose pose it provides.
using Provider = std::function<bool(const GameObject& obj, Affine2& worldOut)>;
void SetProvider(Provider provider);
void ClearProvider();
bool HasProvider();
// The world matrix the renderer uses for obj this frame.
Affine2 DrawMatrix(const GameObject& obj);
// Called by the renderer at the start of each frame (drops the per-frame cache).
void BeginFrame();
}  // namespace RenderPose
