#pragma once
// World-wide physics settings and queries: gravity, the layer collision matrix, overlap tests.
// The world steps by itself from the frame loop's fixed steps; Simulate runs one step by hand.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

class Collider2D;

class Physics2D {
public:
    // First collider (triggers included) on a layer of the mask that overlaps the circle; nullptr
    // when none. The pointer is valid until objects are next destroyed.
    static Collider2D* OverlapCircle(Vec2 point, float radius,
                                     LayerMask layerMask = LayerMask::Everything());
    // Every such collider, in a stable order; returns how many were found.
    static int OverlapCircleAll(Vec2 point, float radius, LayerMask layerMask,
                                std::vector<Collider2D*>& results);

    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    // The layer collision matrix. Starts as the game's own matrix (see Layers.cpp).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static uint32_t GetLayerCollisionMask(int layer);
    static void ResetLayerCollisionMatrix();

    // One step of the world of dt seconds (sync moved objects, solve, write poses back, deliver
    // contacts). The frame loop calls it once per fixed step with Time::fixedDeltaTime.
    static void Simulate(float dt);
    // Steps simulated since start; tests count them.
    static uint64_t stepCount();

    static inline int velocityIterations = 8;
    static inline int positionIterations = 3;
};
