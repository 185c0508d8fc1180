/*
 * Finds the matrix an object is drawn with, caching provider-based results by object address until
 * BeginFrame or a provider change clears them.
 */
#include "platform/render/RenderPose.h"

#include <unordered_map>

#include "platform/core/Object.h"

namespace RenderPose {
namespace {
Provider g_provider;
std::unordered_map<const GameObject*, Affine2> g_cache;
}  // namespace

void SetProvider(Provider provider) {
    g_provider = std::move(provider);
    g_cache.clear();
}
void ClearProvider() { SetProvider(nullptr); }
bool HasProvider() { return static_cast<bool>(g_provider); }
void BeginFrame() { g_cache.clear(); }

Affine2 DrawMatrix(const GameObject& obj) {
    if (!g_provider) return obj.LocalToWorld();
    auto it = g_cache.find(&obj);
    if (it != g_cache.end()) return it->second;
    Affine2 m;
    if (!g_provider(obj, m)) {
        const GameObject* p = obj.parent();
        // Going through the parent's draw matrix, not its world transform, makes children follow
        // an ancestor's provided pose.
        m = p ? DrawMatrix(*p) * obj.LocalMatrix() : obj.LocalMatrix();
    }
    g_cache.emplace(&obj, m);
    return m;
}
}  // namespace RenderPose
