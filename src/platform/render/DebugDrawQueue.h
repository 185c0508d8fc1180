#pragma once
// The renderer's side of DebugDraw: drawing the queued shapes and dropping them after a frame.
class Camera;

namespace DebugDrawQueue {
void Flush(const Camera& cam);
void Clear();
int QueuedCount();
}  // namespace DebugDrawQueue
