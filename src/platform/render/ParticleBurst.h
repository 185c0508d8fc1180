#pragma once
// A burst of particles (blood, sparkles, confetti): count particles leave the object's position
// at once with a random speed inside a cone, fall with gravity, change colour and size over
// their life and may land on a floor plane. Inside a UI canvas the same numbers are canvas units
// and the burst draws with the canvas.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

struct RectF;

class ParticleBurst : public ComponentOf<ParticleBurst>, public WorldDrawable {
public:
    int count = 24;
    float speedMin = 3, speedMax = 7;       // units per second
    float direction = 90;                   // degrees, counter-clockwise from +x
    float spread = 360;                     // full cone angle in degrees
    float gravity = 9.8f;                   // units per second squared, downwards
    float drag = 0;                         // velocity lost per second (fraction)
    float lifetimeMin = 0.6f, lifetimeMax = 1.2f;
    float sizeStart = 0.3f, sizeEnd = 0.1f;  // units
    float spin = 0;                         // random spin up to this many degrees per second
    float aspect = 1;                       // width / height of each particle (confetti: 0.5)
    // Colour over life, evenly spaced keys (multiplied with the particle's start colour).
    std::vector<Color> colorOverLife{Color::white, Color::white.WithAlpha(0)};
    // When not empty each particle starts with one of these colours (confetti).
    std::vector<Color> startColors;
    // Floor plane: particles land at this world y and slide to a stop.
    bool useFloor = false;
    float floorY = 0;
    Ref<GameObject> floorObject;  // when set, its y is the floor
    float bounce = 0.25f;
    float floorFriction = 4;
    bool playOnAwake = true;
    bool destroyWhenDone = false;
    bool useRealTime = false;
    Sprite sprite;  // default: a soft white dot
    std::string sortingLayerName = "Default";
    int sortingOrder = 10;
    uint32_t seed = 0;  // 0 = a fresh seed per burst from a shared counter

    void Play();
    void Stop();
    bool IsPlaying() const { return alive_ > 0; }
    int AliveCount() const { return alive_; }

    void Awake() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

    bool IsVisible() const override;
    int SortingLayerValue() const override;
    int SortingOrderValue() const override { return sortingOrder; }
    void DrawWorld(const Camera& cam) override;
    // UI: draws with a canvas-space origin and scale (pixels per canvas unit), screen y down.
    void DrawUI(Vec2 screenOrigin, float pixelsPerUnit);
    bool InCanvas() const;

    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, rot = 0, spin = 0;
        Color tint = Color::white;
        bool landed = false;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

private:
    void Simulate(float dt);
    Color ColourAt(float t) const;
    std::vector<Particle> particles_;
    int alive_ = 0;
    uint32_t rng_ = 1;
    bool emitted_ = false;
};
