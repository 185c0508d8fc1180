// One physics step of the arena's load: two 12-body ragdolls with 10 driven, limited hinges each,
// a floor and two walls. Stepped through the game's physics layer (transform sync, write-back,
// contact dispatch) against the same world built and stepped on Box2D directly.
// allocs_per_step counts operator new calls inside the timed loop (0 in steady state).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
size_t g_allocations = 0;
// malloc(0) may return null, which operator new would take for failure, so an empty request asks
// for one byte.
[[gnu::noinline]] void* Take(std::size_t n) { return std::malloc(n ? n : 1); }
[[gnu::noinline]] void Give(void* p) { std::free(p); }
}  // namespace

// Counts for the whole binary, new[] included, as the standard one forwards here. Memory taken
// straight from malloc is not counted.
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = Take(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }

namespace {

// Core, Front and Back index the tables in LayerOf, so their order matters; Loose would be past
// their end and is handled before the lookup.
enum Group { Core, Front, Back, Loose };

struct Part {
    Vec2 pos;
    Vec2 size;  // box; size.y == 0 means a circle of radius size.x
    // Index of the part this one hangs on, or -1 for no hinge. It must be lower than the part's
    // own index: both worlds build in table order and look the parent up among the parts already
    // made.
    int parent;
    Vec2 anchor;
    float lo, hi;
    bool driven;
    Group group;
};

// Positions relative to the ragdoll's feet.
const Part kParts[12] = {
    {{0, 3.2f}, {1.2f, 2.4f}, -1, {}, 0, 0, false, Core},              // body
    {{0, 5.0f}, {0.6f, 0}, 0, {0, 4.4f}, -20, 20, false, Core},        // head
    {{0.8f, 3.9f}, {1.6f, 0.35f}, 0, {0.1f, 3.9f}, -90, 90, true, Front},
    {{2.2f, 3.9f}, {1.2f, 0.35f}, 2, {1.6f, 3.9f}, -120, 0, true, Front},
    {{0.8f, 3.6f}, {1.6f, 0.35f}, 0, {0.1f, 3.6f}, -90, 90, true, Back},
    {{2.2f, 3.6f}, {1.2f, 0.35f}, 4, {1.6f, 3.6f}, -120, 0, true, Back},
    {{0.3f, 1.3f}, {0.4f, 1.4f}, 0, {0.3f, 2.0f}, -40, 40, false, Front},
    {{0.5f, 0.45f}, {0.8f, 0.3f}, 6, {0.3f, 0.6f}, -15, 15, false, Front},
    {{-0.3f, 1.3f}, {0.4f, 1.4f}, 0, {-0.3f, 2.0f}, -40, 40, true, Back},
    {{-0.1f, 0.45f}, {0.8f, 0.3f}, 8, {-0.3f, 0.6f}, -15, 15, true, Back},
    {{-0.8f, 3.2f}, {0.3f, 0.6f}, 0, {-0.6f, 3.2f}, -10, 10, false, Core},
    {{1.5f, 6.5f}, {0.3f, 0}, -1, {}, 0, 0, false, Loose},             // a loose glove
};
constexpr float kRagdollX[2] = {-2.5f, 2.5f};
constexpr float kStep = 0.02f;
constexpr int kFlipEvery = 25;
// The speed is in degrees per second, which RawWorld converts to radians; the torque is passed on
// unchanged.
constexpr float kSpeed = 200, kTorque = 500;

int LayerOf(Group g, int side) {
    if (g == Loose) return Layers::Default;
    const int left[] = {Layers::BodyLeft, Layers::FrontLeft, Layers::BackLeft};
    const int right[] = {Layers::BodyRight, Layers::FrontRight, Layers::BackRight};
    return side == 0 ? left[g] : right[g];
}

// --- Through the game's layer --------------------------------------------------------------

struct EngineWorld {
    std::vector<HingeJoint2D*> driven;

    EngineWorld() {
        Log::SetQuiet(true);
        Engine::Get().Reset();
        // RawWorld starts from the same reset and reads its masks from this matrix, so both worlds
        // filter collisions by the same table.
        Physics2D::ResetLayerCollisionMatrix();
        auto wall = [](Vec2 p, Vec2 s) {
            GameObject* o = GameObject::Create("Wall");
            o->SetLayer(Layers::Ground);
            o->SetPosition(p);
            o->AddComponent<BoxCollider2D>()->SetSize(s);
        };
        wall({0, -0.5f}, {40, 1});
        wall({-12, 10}, {1, 20});
        wall({12, 10}, {1, 20});
        for (int side = 0; side < 2; ++side) {
            GameObject* root = GameObject::Create(side ? "Right" : "Left");
            root->SetPosition({kRagdollX[side], 0});
            GameObject* objs[12];
            Rigidbody2D* bodies[12];
            for (int i = 0; i < 12; ++i) {
                const Part& p = kParts[i];
                GameObject* parent = p.parent >= 0 ? objs[p.parent] : root;
                // Parts nest under the part they hang on, while the table measures from the feet,
                // so the parent's position is taken off: row 3 at (2.2, 3.9) under row 2 at (0.8,
                // 3.9) gets (1.4, 0).
                Vec2 parentPos = p.parent >= 0 ? kParts[p.parent].pos : Vec2{};
                GameObject* o = GameObject::Create("Part", parent);
                o->SetLocalPosition(p.pos - parentPos);
                o->SetLayer(LayerOf(p.group, side));
                if (p.size.y == 0)
                    o->AddComponent<CircleCollider2D>()->SetRadius(p.size.x);
                else
                    o->AddComponent<BoxCollider2D>()->SetSize(p.size);
                bodies[i] = o->AddComponent<Rigidbody2D>();
                objs[i] = o;
                if (p.parent < 0) continue;
                auto* j = o->AddComponent<HingeJoint2D>();
                // Relative to the part's own centre: for the head (0, 4.4) - (0, 5.0) = (0, -0.6),
                // the lowest point of its circle.
                j->SetAnchor(p.anchor - p.pos);
                j->SetConnectedBody(bodies[p.parent]);
                j->SetLimits({p.lo, p.hi});
                j->SetUseLimits(true);
                if (p.driven) {
                    j->SetMotor({kSpeed, kTorque});
                    j->SetUseMotor(true);
                    driven.push_back(j);
                }
            }
        }
    }
    ~EngineWorld() { Engine::Get().Reset(); }

    // Takes a running step number and reverses the motors every 25 steps: 0 gives +200, 25 gives
    // -200, 50 gives +200. Otherwise they would keep pushing one way against the limits.
    void Step(int n) {
        if (n % kFlipEvery == 0) {
            float s = (n / kFlipEvery) % 2 ? -kSpeed : kSpeed;
            for (HingeJoint2D* j : driven) j->SetMotor({s, kTorque});
        }
        Physics2D::Simulate(kStep);
    }
};

// --- Box2D by hand -------------------------------------------------------------------------

struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2RevoluteJoint*> driven;

    b2Body* Add(b2BodyType type, Vec2 pos, Vec2 size, int layer) {
        b2BodyDef bd;
        bd.type = type;
        bd.position.Set(pos.x, pos.y);
        bd.angularDamping = type == b2_dynamicBody ? 0.05f : 0;
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (size.y == 0) {
            circle.m_radius = size.x;
            fd.shape = &circle;
        } else {
            // SetAsBox takes half extents. fd.shape is only a pointer until CreateFixture clones
            // the shape, so box and circle must outlive these branches.
            box.SetAsBox(size.x / 2, size.y / 2);
            fd.shape = &box;
        }
        fd.density = 1;
        fd.friction = 0.4f;
        // The layer becomes one bit of a 16-bit category, so it has to be below 16; the cast would
        // cut off a higher bit.
        fd.filter.categoryBits = static_cast<uint16>(1u << layer);
        fd.filter.maskBits = static_cast<uint16>(Physics2D::GetLayerCollisionMask(layer));
        b->CreateFixture(&fd);
        if (type == b2_dynamicBody) {
            // Every part weighs 1, as the game's bodies do.
            b2MassData md;
            b->GetMassData(&md);
            // GetMassData gives the inertia about the body's origin. The centre's share is taken
            // off, the rest scaled from the old mass to mass 1, and the share for mass 1 put back.
            // The 1.2 x 2.4 box has mass 2.88 and inertia 1.728, which becomes 0.6. The fixture's
            // density must not be zero, or this divides by zero.
            float ic = md.I - md.mass * md.center.LengthSquared();
            md.I = ic / md.mass + md.center.LengthSquared();
            md.mass = 1;
            // Has to come after CreateFixture, which recomputes the mass from the density.
            b->SetMassData(&md);
        }
        return b;
    }

    RawWorld() {
        Physics2D::ResetLayerCollisionMatrix();
        Add(b2_staticBody, {0, -0.5f}, {40, 1}, Layers::Ground);
        Add(b2_staticBody, {-12, 10}, {1, 20}, Layers::Ground);
        Add(b2_staticBody, {12, 10}, {1, 20}, Layers::Ground);
        for (int side = 0; side < 2; ++side) {
            Vec2 origin{kRagdollX[side], 0};
            b2Body* bodies[12];
            for (int i = 0; i < 12; ++i) {
                const Part& p = kParts[i];
                bodies[i] = Add(b2_dynamicBody, origin + p.pos, p.size, LayerOf(p.group, side));
                if (p.parent < 0) continue;
                b2RevoluteJointDef d;
                Vec2 a = origin + p.anchor;
                // Initialize derives the local anchors and the reference angle from where the
                // bodies are now, so both must already be placed, and the starting pose counts as
                // angle 0. The part is body A and its parent body B: limits and motor act on the
                // parent's angle relative to the part.
                d.Initialize(bodies[i], bodies[p.parent], b2Vec2(a.x, a.y));
                d.enableLimit = true;
                d.lowerAngle = p.lo * kDeg2Rad;
                d.upperAngle = p.hi * kDeg2Rad;
                if (p.driven) {
                    d.enableMotor = true;
                    d.motorSpeed = kSpeed * kDeg2Rad;
                    d.maxMotorTorque = kTorque;
                }
                auto* j = static_cast<b2RevoluteJoint*>(world.CreateJoint(&d));
                if (p.driven) driven.push_back(j);
            }
        }
    }

    void Step(int n) {
        if (n % kFlipEvery == 0) {
            float s = ((n / kFlipEvery) % 2 ? -kSpeed : kSpeed) * kDeg2Rad;
            for (b2RevoluteJoint* j : driven) j->SetMotorSpeed(s);
        }
        world.Step(kStep, 8, 3);
    }
};

// World needs a default constructor and Step(int). Building and settling stay outside the timed
// loop, and n runs on from 200 so the motors keep their rhythm.
template <class World>
void RunRagdolls(benchmark::State& state) {
    World w;
    int n = 0;
    for (int i = 0; i < 200; ++i) w.Step(n++);  // settle: contacts and solver buffers exist
    size_t before = g_allocations;
    for (auto _ : state) w.Step(n++);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
}

// PrintRatios in BenchMain.cpp finds the pair by these exact names; a renamed benchmark silently
// drops out of the comparison.
void BM_RagdollStep_Engine(benchmark::State& state) { RunRagdolls<EngineWorld>(state); }
void BM_RagdollStep_Box2D(benchmark::State& state) { RunRagdolls<RawWorld>(state); }
BENCHMARK(BM_RagdollStep_Engine);
BENCHMARK(BM_RagdollStep_Box2D);

}  // namespace
