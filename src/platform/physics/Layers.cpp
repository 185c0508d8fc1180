// The game's layers and which of them collide. A fighter never touches its own limbs; the two
// fighters' arm and leg layers pass through each other, so a guard never parries a punch and a
// glove that is thrown reaches the head behind it; every other pair of the two fighters touches
// (gloves on heads and bodies, bodies on bodies); the ball's bumpers on the heads and kicking feet
// touch only the ball, the ground and what stands on the default layer.
#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

const std::array<std::string, 32>& Names() {
    static const std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[Layers::Default] = "Default";
        n[Layers::TransparentFX] = "TransparentFX";
        n[Layers::IgnoreRaycast] = "Ignore Raycast";
        n[Layers::Water] = "Water";
        n[Layers::UI] = "UI";
        n[Layers::Ground] = "Ground";
        n[Layers::BodyLeft] = "Body Left";
        n[Layers::BodyRight] = "Body Right";
        n[Layers::FrontLeft] = "Front Left";
        n[Layers::FrontRight] = "Front Right";
        n[Layers::BackLeft] = "Back Left";
        n[Layers::BackRight] = "Back Right";
        n[Layers::LegLeft] = "Leg Left";
        n[Layers::LegRight] = "Leg Right";
        n[Layers::SoccerBody] = "SoccerBody";
        n[Layers::SoccerBall] = "SoccerBall";
        return n;
    }();
    return names;
}

std::array<uint32_t, 32> g_matrix;
bool g_matrixReady = false;

void Ignore(int a, int b) {
    g_matrix[a] &= ~(1u << b);
    g_matrix[b] &= ~(1u << a);
}

void BuildGameMatrix() {
    g_matrix.fill(0xFFFFFFFFu);
    const int left[] = {Layers::BodyLeft, Layers::FrontLeft, Layers::BackLeft, Layers::LegLeft};
    const int right[] = {Layers::BodyRight, Layers::FrontRight, Layers::BackRight, Layers::LegRight};
    for (int a : left)
        for (int b : left) Ignore(a, b);
    for (int a : right)
        for (int b : right) Ignore(a, b);
    for (int a : {Layers::FrontLeft, Layers::BackLeft})
        for (int b : {Layers::FrontRight, Layers::BackRight}) Ignore(a, b);
    for (int other = 0; other < 32; ++other)
        if (other != Layers::Default && other != Layers::Ground && other != Layers::SoccerBall)
            Ignore(Layers::SoccerBody, other);
    // The ball rolls through the fighters, so it never wedges between two guards; it meets the
    // floor, the walls, and the bumpers on the heads, the kicking feet and the gate bars.
    for (int other = 0; other < 32; ++other)
        if (other != Layers::Default && other != Layers::Ground && other != Layers::SoccerBody &&
            other != Layers::SoccerBall)
            Ignore(Layers::SoccerBall, other);
    g_matrixReady = true;
}

uint32_t* Matrix() {
    if (!g_matrixReady) BuildGameMatrix();
    return g_matrix.data();
}

bool InRange(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    return InRange(layer) ? Names()[layer] : empty;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (auto name : names) {
        int l = NameToLayer(name);
        if (l < 0) {
            Log::Errorf("VESK| Unknown layer: {}", name);
            continue;
        }
        bits |= 1u << l;
    }
    return LayerMask(bits);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!InRange(layer1) || !InRange(layer2)) {
        Log::Errorf("VESK| Layer out of range: {} {}", layer1, layer2);
        return;
    }
    uint32_t* m = Matrix();
    if (ignore) {
        m[layer1] &= ~(1u << layer2);
        m[layer2] &= ~(1u << layer1);
    } else {
        m[layer1] |= 1u << layer2;
        m[layer2] |= 1u << layer1;
    }
    if (auto* w = physics_detail::PhysicsWorld::Existing()) w->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!InRange(layer1) || !InRange(layer2)) return false;
    return (Matrix()[layer1] & (1u << layer2)) == 0;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return InRange(layer) ? Matrix()[layer] : 0xFFFFFFFFu;
}

void Physics2D::ResetLayerCollisionMatrix() {
    BuildGameMatrix();
    if (auto* w = physics_detail::PhysicsWorld::Existing()) w->RefilterAll();
}
