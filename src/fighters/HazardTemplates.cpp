/*
 * Builds the saw and the spikes entirely in code: painted pictures, colliders, animation clips and
 * the components that run them. RegisterHazardTemplates hands the two build functions to the
 * engine by path, and they take their sizes from the one shared HazardShape, so picture, collider
 * and animation stay in proportion. The order in which children are created is part of the
 * contract, since the clips, CircularSaw and SawSparks find them by index. Both roots have their
 * origin on the floor line, with the art standing above it.
 */
#include "fighters/HazardTemplates.h"

#include <cmath>
#include <memory>

#include "fighters/BoxerArtPen.h"
#include "fighters/CircularSaw.h"
#include "fighters/Spikes.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"

using namespace art;

namespace {
// Orders in the fighters' layer: behind the fighters, in front of the arena.
constexpr int kShadowOrder = -30;
constexpr int kBladeOrder = -20;
// Positive, unlike the other orders here, so the sparks are drawn over the blade they fly from.
constexpr int kSparksOrder = 15;
constexpr int kSpikesOrder = -15;

// A picture w x h world units at ppu pixels per unit, centred on its pivot; painted when first
// drawn or on the art workers, so draw must own what it reads (capture by value).
Sprite Bake(const std::string& key, float w, float h, float ppu, const std::function<void(Pen&)>& draw,
            Vec2 pivot = {0.5f, 0.5f}) {
    // Rounded up so that no part of the picture is cut off, and at least one pixel: 7.6 units at
    // 48 pixels each are 364.8, which gives 365.
    const int pw = std::max(1, static_cast<int>(std::ceil(w * ppu)));
    const int ph = std::max(1, static_cast<int>(std::ceil(h * ppu)));
    Shapes::Placement where;
    where.pixelsPerUnit = ppu;
    where.pivot = pivot;
    return Shapes::Painted(key, pw, ph, where, [pw, ph, ppu, pivot, draw](ShapeBaker& b) {
        // Puts the pen's origin on the pivot, so the drawing code works in world units around the
        // point the object is placed by. Pixel rows count from the top while the pivot counts from
        // the bottom, hence 1 - pivot.y.
        Pen pen(b, {pw * pivot.x, ph * (1 - pivot.y)}, ppu);
        pen.line = 0.08f;
        draw(pen);
    });
}

SpriteRenderer* Picture(GameObject* o, const Sprite& s, int order) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = s;
    r->sortingOrder = order;
    return r;
}

// ------------------------------------------------------------------------------- the saw

Sprite BladeSprite(float r) {
    // The extra 0.6 leaves 0.3 units around the rim for the outline: a radius of 2.8 gives a
    // picture 6.2 units wide.
    return Bake("prop:saw-blade", 2 * r + 0.6f, 2 * r + 0.6f, 48, [r](Pen& p) {
        const int teeth = 22;
        // Hooked teeth around the rim: the radius climbs slowly and drops at each tooth's face.
        auto teethSdf = [r, teeth](Vec2 q) {
            // Turns the angle into a tooth number from -11 to 11. Taking the floor away leaves the
            // position within one tooth, from 0 up to 1, for negative angles too.
            float a = std::atan2(q.y, q.x) / (2 * kPi) * teeth;
            float t = a - std::floor(a);
            // With r = 2.8 the rim climbs from 2.352 to 2.8 over a tooth and then drops back.
            // Three quarters along it, t = 0.75 gives 2.688.
            float rim = r * (0.84f + 0.16f * t);
            // The rim changes with the angle, so this difference is not a true distance; the
            // factor 0.9 makes it smaller to allow for the slope.
            return (q.Length() - rim) * 0.9f;
        };
        ShapeStyle steel = p.St(Color::RGB8(214, 220, 232), 0.09f);
        steel.gradient = GradientKind::Radial;
        steel.fill2 = Color::RGB8(120, 128, 146);
        p.Sdf(teethSdf, {-r - 0.2f, -r - 0.2f}, {r + 0.2f, r + 0.2f}, steel);
        // A brushed ring, a darker inner disc with vents, and the hub.
        ShapeStyle ring = p.Flat(Color(1, 1, 1, 0.22f));
        // Negative within 0.05 of the circle at 0.7 r, which draws a band 0.1 units wide.
        p.Sdf([r](Vec2 q) { return std::fabs(q.Length() - r * 0.7f) - 0.05f; }, {-r, -r}, {r, r}, ring);
        ShapeStyle inner = p.St(Color::RGB8(150, 158, 176), 0.06f);
        inner.gradient = GradientKind::Radial;
        inner.fill2 = Color::RGB8(96, 102, 120);
        p.Circle({0, 0}, r * 0.55f, inner);
        for (int i = 0; i < 4; ++i) {
            float a = (45 + i * 90) * kDeg2Rad;
            // The vents fit between hub and inner disc: with centres at 0.34 r and a radius of 0.1
            // r they cover 0.24 r to 0.44 r, while the hub ends at 0.2 r and the disc at 0.55 r.
            Vec2 c{std::cos(a) * r * 0.34f, std::sin(a) * r * 0.34f};
            p.Circle(c, r * 0.1f, p.St(Color::RGB8(40, 36, 52), 0.04f));
        }
        ShapeStyle hub = p.Lit(Color::RGB8(236, 70, 60), 0.35f, 0.06f);
        hub.gloss = 0.5f;
        p.Circle({0, 0}, r * 0.2f, hub);
        p.Circle({0, 0}, r * 0.07f, p.Flat(Color::RGB8(40, 30, 40)));
        // A bright glint so the spin reads at a glance.
        p.Capsule({-r * 0.62f, r * 0.2f}, {-r * 0.2f, r * 0.62f}, 0.07f, p.Flat(Color(1, 1, 1, 0.55f)));
    });
}

Sprite FloorShadowSprite(float w) {
    // The key carries the width in tenths of a unit, so 7.0 becomes 70. Widths that should have
    // pictures of their own must differ in that number.
    return Bake("prop:floor-shadow-" + std::to_string(static_cast<int>(w * 10)), w + 0.4f, 1.0f, 32, [w](Pen& p) {
        // Six faint ellipses, each smaller than the last, make a soft edge: the outermost band is
        // covered once at alpha 0.09, the middle six times, which adds up to about 0.43.
        for (int i = 0; i < 6; ++i) {
            float k = 1 - i / 6.0f;
            p.Ellipse({0, 0}, {w * 0.5f * k, 0.35f * k}, p.Flat(Color(0, 0, 0, 0.09f)));
        }
    });
}

Sprite SparkSprite() {
    ShapeStyle st;
    st.fill = Color::RGB8(255, 250, 210);
    st.gradient = GradientKind::Radial;
    st.fill2 = Color::RGB8(255, 170, 40);
    return Shapes::Star(14, 4, st, 48);
}

// The sparks child: a few short bursts going off in turn, thrown back from where the blade bites
// the floor, as long as the child shows.
class SawSparks : public ComponentOf<SawSparks> {
public:
    // The shortest time between two bursts, in seconds. The timer restarts in the frame that
    // fires, so at 60 frames a second a burst goes off on every fifth frame, about 0.083 s apart.
    float every = 0.07f;
    void Update() override {
        m_wait -= Time::deltaTime;
        if (m_wait > 0) return;
        m_wait = every;
        const auto& bursts = gameObject()->children();
        // Without bursts the remainder below would divide by zero.
        if (bursts.empty()) return;
        // Advanced before use, so four bursts play in the order 1, 2, 3, 0 and then start over.
        m_next = (m_next + 1) % static_cast<int>(bursts.size());
        if (auto* p = bursts[m_next]->GetComponent<ParticleBurst>()) {
            // Thrown against the direction the saw rolls.
            GameObject* root = gameObject()->parent();
            // The saw component sits on the blade, the sibling at index 1. Its speed is read for
            // each burst because CircularSaw::Start changes the sign for the right saw after the
            // object is built.
            auto* saw = root && root->ChildAt(1) ? root->ChildAt(1)->GetComponent<CircularSaw>() : nullptr;
            // 140 degrees points up and to the left, behind a saw rolling right; 40 is its mirror
            // image. Without a saw the sparks go left.
            p->direction = (saw && saw->sawSpeed < 0) ? 40.0f : 140.0f;
            p->Play();
        }
    }

private:
    float m_wait = 0;
    int m_next = 0;
};

std::shared_ptr<AnimatorController> SawAnimator(float r) {
    auto idle = AnimationClip::Make("Idle", 2, 60, ClipEnd::Hold);
    // "#0" is the shadow and "#1" the blade, by child index. This pose has to match the blade
    // position set in BuildSaw and the last keys of Rise, or the blade would jump when the state
    // changes.
    idle->KeyPosition("#1", 0, {0, r}).KeyScale("#1", 0, {1, 1}).KeyScale("#0", 0, {1, 1});
    auto down = AnimationClip::Make("GoDown", 24, 60, ClipEnd::Hold);
    down->KeyPosition("#1", 0, {0, r}, Ease::InQuad)
        .KeyPosition("#1", 24, {0, 0.1f})
        .KeyScale("#1", 0, {1, 1}, Ease::InQuad)
        .KeyScale("#1", 24, {0.05f, 0.05f})
        .KeyScale("#0", 0, {1, 1})
        .KeyScale("#0", 24, {0.05f, 0.05f});
    // Starts from the pose GoDown ends in, height 0.1 and scale 0.05, so the blade grows out of
    // the spot where it sank.
    auto rise = AnimationClip::Make("Rise", 20, 60, ClipEnd::Hold);
    rise->KeyPosition("#1", 0, {0, 0.1f}, Ease::OutBack)
        .KeyPosition("#1", 20, {0, r})
        .KeyScale("#1", 0, {0.05f, 0.05f}, Ease::OutBack)
        .KeyScale("#1", 20, {1, 1})
        .KeyScale("#0", 0, {0.05f, 0.05f})
        .KeyScale("#0", 20, {1, 1});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle);
    c->AddState("GoDown", down);
    c->AddState("Rise", rise);
    c->AddParameter("enabled", ParamType::Bool);
    c->AddParameter("goDown", ParamType::Trigger);
    // Lets a hit interrupt any state, even a blade that is still rising.
    c->AddAnyStateTransition("GoDown").When("goDown");
    // The saw stays sunk until CircularSaw sets "enabled" again. That is why it clears the flag
    // before it fires "goDown": with the flag still set, GoDown could move on to Rise without
    // waiting.
    c->AddTransition("GoDown", "Rise").When("enabled");
    c->AddTransition("Rise", "Idle").ExitAt(1);
    return c;
}

// Shadow, Blade and Sparks have to be created in this order. CircularSaw switches child 2 on and
// off, SawSparks reads child 1, and the clips address "#0" and "#1".
void BuildSaw(GameObject* root) {
    const HazardShape& s = DefaultHazardShape();
    root->SetName("Circular_Saw");
    root->AddComponent<Animator>()->controller = SawAnimator(s.sawRadius);

    GameObject* shadow = GameObject::Create("Shadow", root);
    Picture(shadow, FloorShadowSprite(2 * s.sawRadius), kShadowOrder);

    GameObject* blade = GameObject::Create("Blade", root);
    // Raised by its radius, so the blade's lowest point touches the floor line at the root's
    // origin.
    blade->SetLocalPosition({0, s.sawRadius});
    Picture(blade, BladeSprite(s.sawRadius), kBladeOrder);
    auto* hit = blade->AddComponent<CircleCollider2D>();
    hit->SetRadius(s.sawHitRadius);
    hit->SetIsTrigger(true);
    // Belongs on the object with the trigger circle, where it receives the touches. Being on a
    // child, it moves the parent and spins only the blade.
    blade->AddComponent<CircularSaw>();

    GameObject* sparks = GameObject::Create("Sparks", root);
    sparks->AddComponent<SawSparks>();
    for (int i = 0; i < 4; ++i) {
        GameObject* b = GameObject::Create("Burst", sparks);
        auto* p = b->AddComponent<ParticleBurst>();
        p->count = 9;
        p->speedMin = 6;
        p->speedMax = 13;
        p->spread = 50;
        p->gravity = 22;
        p->lifetimeMin = 0.15f;
        p->lifetimeMax = 0.35f;
        p->sizeStart = 0.8f;
        p->sizeEnd = 0.15f;
        // SawSparks decides when each burst goes off; playing on awake would fire all four
        // together.
        p->playOnAwake = false;
        p->sprite = SparkSprite();
        p->colorOverLife = {Color::white, Color::RGB8(255, 200, 80), Color::RGB8(255, 120, 20).WithAlpha(0)};
        p->sortingOrder = kSparksOrder;
    }
    sparks->SetActive(false);  // shows while the saw runs
}

// ------------------------------------------------------------------------------- the spikes

Sprite SpikesSprite(float w, float h) {
    // The pivot lies 0.4 units above the picture's lower edge whatever the height, so y = 0 in the
    // drawing is the floor. For h = 1.8 the picture is 2.6 high and the pivot fraction about
    // 0.154.
    return Bake("prop:spikes-" + std::to_string(static_cast<int>(w * 10)), w + 0.6f, h + 0.8f, 48,
                [w, h](Pen& p) {
                    // Spikes in two rows: the back row darker and offset, the front row bright.
                    const int n = std::max(3, static_cast<int>(w / 0.75f));
                    // The spikes share the width evenly: 7 / 0.75 is cut to 9 spikes of about 0.78
                    // units each. A narrow strip still gets three.
                    const float step = w / n;
                    for (int row = 0; row < 2; ++row) {
                        const float shift = row == 0 ? step * 0.5f : 0;
                        const float tall = row == 0 ? h * 0.85f : h;
                        const float shade = row == 0 ? 0.7f : 1.0f;
                        for (int i = 0; i < n; ++i) {
                            // The back row shows through the gaps because it is shifted by half a
                            // step. Its last spike keeps its place, as the shift would carry it
                            // past the end of the plate.
                            float x0 = -w * 0.5f + i * step + shift * (i + 1 < n ? 1 : 0);
                            float cx = x0 + step * 0.5f;
                            ShapeStyle steel = p.St(Shade(Color::RGB8(226, 232, 244), shade), 0.06f);
                            steel.gradient = GradientKind::Horizontal;
                            steel.fill2 = Shade(Color::RGB8(120, 128, 150), shade);
                            p.Poly({{x0 + 0.04f, 0.25f}, {cx, 0.25f + tall}, {x0 + step - 0.04f, 0.25f}}, steel);
                            // A red tip on the front row: these have cut before.
                            if (row == 1) {
                                p.Poly({{cx - step * 0.12f, 0.25f + tall * 0.8f}, {cx, 0.25f + tall},
                                        {cx + step * 0.12f, 0.25f + tall * 0.8f}},
                                       p.Flat(Color::RGB8(200, 30, 40)));
                            }
                        }
                    }
                    // The plate, with hazard stripes along its face.
                    ShapeStyle plate = p.Lit(Color::RGB8(80, 86, 104), 0.3f, 0.07f);
                    // Painted after the spikes so that it covers their feet, which start at y =
                    // 0.25.
                    p.Box({0, 0.05f}, {w + 0.3f, 0.5f}, 0.12f, plate);
                    for (float x = -w * 0.5f; x < w * 0.5f; x += 0.7f)
                        p.Poly({{x, -0.12f}, {x + 0.3f, -0.12f}, {x + 0.55f, 0.22f}, {x + 0.25f, 0.22f}},
                               p.Flat(Color::RGB8(255, 200, 40, 220)));
                },
                {0.5f, 0.4f / (h + 0.8f)});
}

std::shared_ptr<AnimatorController> SpikesAnimator(float h) {
    auto up = AnimationClip::Make("Up", 18, 60, ClipEnd::Hold);
    // The plate starts 0.3 units deeper than its spikes are tall, at -2.1 for h = 1.8, which puts
    // the tips below the floor line.
    up->KeyPosition("#0", 0, {0, -h - 0.3f}, Ease::OutBack).KeyPosition("#0", 18, {0, 0});
    auto hide = AnimationClip::Make("Hide", 30, 60, ClipEnd::Hold);
    // Lifts the plate by 0.15 until frame 12 as a short warning before it drops. No transition
    // leads out of Hide, so the spikes stay down.
    hide->KeyPosition("#0", 0, {0, 0}, Ease::InQuad).KeyPosition("#0", 12, {0, 0.15f}).KeyPosition("#0", 30, {0, -h - 0.3f});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Up", up);
    c->AddState("Hide", hide);
    c->AddParameter("hide", ParamType::Trigger);
    c->AddTransition("Up", "Hide").When("hide");
    return c;
}

void BuildSpikes(GameObject* root) {
    const HazardShape& s = DefaultHazardShape();
    root->SetName("Spikes");
    GameObject* plate = GameObject::Create("Plate", root);
    Picture(plate, SpikesSprite(s.spikesWidth, s.spikesHeight), kSpikesOrder);
    // The box is on the root while the clips move the plate, so the trigger stays in place when
    // the picture rises or sinks.
    auto* hit = root->AddComponent<BoxCollider2D>();
    hit->SetSize({s.spikesWidth, s.spikesHeight});
    // Half the height up, so the box stands on the floor line and reaches from 0 to 1.8.
    hit->SetOffset({0, s.spikesHeight * 0.5f});
    hit->SetIsTrigger(true);
    auto* anim = root->AddComponent<Animator>();
    anim->controller = SpikesAnimator(s.spikesHeight);
    auto* spikes = root->AddComponent<Spikes>();
    spikes->CurrentAnimator = Ref<Animator>(anim);
}

void RegisterOnce(const char* path, std::function<void(GameObject*)> build) {
    Engine& e = Engine::Get();
    // The first builder registered for a path is kept; a later call for the same path drops its
    // own.
    if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(build));
}
}  // namespace

const HazardShape& DefaultHazardShape() {
    // Created on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const HazardShape shape;
    return shape;
}

void RegisterHazardTemplates() {
    RegisterOnce("Props/Circular_Saw", BuildSaw);
    RegisterOnce("Props/Spikes", BuildSpikes);
}
