/*
 * Emits a burst of particles at once, moves them each frame and draws them until their lifetimes
 * end. Play fills the list, Update steps it through Simulate, and DrawWorld or DrawUI paints it
 * depending on whether the object sits under a RectTransform. alive_ ties these together: it is
 * recounted each step, stops the updates at zero and hides the burst.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPose.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace {
uint32_t g_seedCounter = 0x9E3779B9u;
// Xorshift step; a zero state would stay zero for ever, which Play prevents. The top 24 bits fit a
// float exactly, so the result is at least 0 and below 1.
float Rand01(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s >> 8) * (1.0f / 16777216.0f);
}
Sprite DefaultDot() {
    ShapeStyle st;
    st.fill = Color::white;
    st.gradient = GradientKind::Radial;
    st.fill2 = Color(1, 1, 1, 0.85f);
    return Shapes::Circle(16, st, 32);
}
}  // namespace

void ParticleBurst::Awake() {
    if (!sprite) sprite = DefaultDot();
    if (playOnAwake && !emitted_) Play();
}

void ParticleBurst::OnCloned(const CloneMap& map) {
    floorObject = map.Remap(floorObject);
    particles_.clear();
    alive_ = 0;
    // Lets the clone's own Awake play a burst, as the copied particles are dropped.
    emitted_ = false;
}

bool ParticleBurst::InCanvas() const {
    return owner_ && gameObject()->GetComponentInParent<RectTransform>() != nullptr;
}

void ParticleBurst::Play() {
    emitted_ = true;
    // A nonzero seed repeats the same burst; zero takes the next value of a counter shared by all
    // bursts.
    rng_ = seed ? seed : (g_seedCounter += 0x6D2B79F5u);
    if (rng_ == 0) rng_ = 1;
    particles_.assign(std::max(0, count), Particle{});
    for (auto& p : particles_) {
        // The spread is centred on the direction: 90 with a spread of 60 gives 60 to 120 degrees.
        // The order of the random draws is part of a seeded result, so an added draw changes what
        // follows.
        float ang = (direction + (Rand01(rng_) - 0.5f) * spread) * kDeg2Rad;
        float sp = speedMin + (speedMax - speedMin) * Rand01(rng_);
        p.pos = {0, 0};
        p.vel = {std::cos(ang) * sp, std::sin(ang) * sp};
        p.life = lifetimeMin + (lifetimeMax - lifetimeMin) * Rand01(rng_);
        p.rot = Rand01(rng_) * 360;
        p.spin = (Rand01(rng_) * 2 - 1) * spin;
        if (!startColors.empty())
            p.tint = startColors[std::min(startColors.size() - 1, static_cast<size_t>(Rand01(rng_) * startColors.size()))];
    }
    // Particles live in world space from where the burst stood when it went off.
    Vec2 origin = InCanvas() ? Vec2{} : gameObject()->position();
    // In a canvas, positions stay relative to zero and DrawUI adds the screen origin.
    for (auto& p : particles_) p.pos = origin;
    alive_ = static_cast<int>(particles_.size());
}

void ParticleBurst::Stop() {
    particles_.clear();
    alive_ = 0;
}

void ParticleBurst::Update() {
    float dt = useRealTime ? Time::unscaledDeltaTime : Time::deltaTime;
    if (alive_ > 0 && dt > 0) {
        Simulate(dt);
        // Reached only in the step where the last particle expires, so neither Stop nor an
        // unplayed burst destroys the object.
        if (alive_ == 0 && destroyWhenDone) Destroy(gameObject());
    }
}

void ParticleBurst::Simulate(float dt) {
    float floor = floorObject ? floorObject->position().y : floorY;
    const bool landOnFloor = useFloor && !InCanvas();
    alive_ = 0;
    for (auto& p : particles_) {
        if (p.age >= p.life) continue;
        p.age += dt;
        if (p.age >= p.life) continue;
        ++alive_;
        if (!p.landed) p.vel.y -= gravity * dt;
        // Held at zero because a long step would otherwise reverse the motion: drag 5 over 0.25 s
        // gives -0.25.
        if (drag > 0) p.vel *= std::max(0.0f, 1 - drag * dt);
        p.pos += p.vel * dt;
        p.rot += p.spin * dt;
        if (landOnFloor && p.pos.y <= floor) {
            p.pos.y = floor;
            // With bounce 0.5, a fall at 4 rebounds at 2, while one at 0.8 would give 0.4 and
            // lands instead. A landed particle feels no gravity and slides on under friction.
            if (!p.landed && std::fabs(p.vel.y) * bounce > 0.5f) {
                p.vel.y = -p.vel.y * bounce;
            } else {
                p.landed = true;
                p.vel.y = 0;
                p.spin = 0;
                p.vel.x *= std::max(0.0f, 1 - floorFriction * dt);
            }
        }
    }
}

Color ParticleBurst::ColourAt(float t) const {
    if (colorOverLife.empty()) return Color::white;
    if (colorOverLife.size() == 1) return colorOverLife[0];
    float f = std::clamp(t, 0.0f, 1.0f) * (colorOverLife.size() - 1);
    // Capped so that i + 1 exists: with three colours, t = 1 gives f = 2, i = 1 and a blend of 1,
    // the last colour.
    size_t i = std::min(static_cast<size_t>(f), colorOverLife.size() - 2);
    return Color::Lerp(colorOverLife[i], colorOverLife[i + 1], f - i);
}

bool ParticleBurst::IsVisible() const {
    return owner_ && !destroyPending_ && alive_ > 0 && isActiveAndEnabled() && !InCanvas();
}
int ParticleBurst::SortingLayerValue() const { return SortingLayers::Value(sortingLayerName); }

void ParticleBurst::DrawWorld(const Camera& cam) {
    for (auto& p : particles_) {
        if (p.age >= p.life) continue;
        float t = p.age / p.life;
        Color c = ColourAt(t);
        c = {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
        float sz = sizeStart + (sizeEnd - sizeStart) * t;
        Affine2 m = Affine2::TRS(p.pos, p.rot, {1, 1});
        DrawSpriteWorld(sprite, m, {sz * aspect, sz}, c, false, false, cam);
    }
}

void ParticleBurst::DrawUI(Vec2 screenOrigin, float k) {
    for (auto& p : particles_) {
        if (p.age >= p.life) continue;
        float t = p.age / p.life;
        Color c = ColourAt(t);
        c = {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
        float sz = (sizeStart + (sizeEnd - sizeStart) * t) * k;
        // Particle y points up and screen y down, so the offset is subtracted and the rotation
        // below is negated.
        Vec2 centre{screenOrigin.x + p.pos.x * k, screenOrigin.y - p.pos.y * k};
        float w = sz * aspect, h = sz;
        float cs = std::cos(-p.rot * kDeg2Rad), sn = std::sin(-p.rot * kDeg2Rad);
        auto corner = [&](float x, float y) { return Vec2{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
        Vec2 q[4] = {corner(-w / 2, -h / 2), corner(w / 2, -h / 2), corner(w / 2, h / 2), corner(-w / 2, h / 2)};
        Draw::SpriteQuad(sprite, q, c);
    }
}
