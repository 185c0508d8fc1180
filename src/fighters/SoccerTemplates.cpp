/*
 * Draws and assembles the three Soccer props and registers a builder for each under its resource
 * path. A builder gets a root object and adds the children, pictures, colliders and components to
 * it. The ball and the gate take their sizes from DefaultSoccerShape for both picture and
 * collider, so what is seen and what is hit change together. Pictures go through Bake, whose
 * drawing functions work in world units around the middle of the canvas and may run long after the
 * builder has returned, which is why they capture their numbers by value.
 */
#include "fighters/SoccerTemplates.h"

#include <cmath>
#include <memory>

#include "fighters/Ball.h"
#include "fighters/BoxerArtPen.h"
#include "fighters/PickableCTRL.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"

using namespace art;

namespace {
// Orders in the fighters' layer.
constexpr int kBallShadowOrder = -30;
constexpr int kNetOrder = -26;
// Between the net and the frame, so a ball in the gate shows in front of the mesh and behind the
// near post.
constexpr int kBallOrder = 12;
constexpr int kFrameOrder = 20;

// Painted when first drawn (or ahead on the art workers), not while the templates are built.
Sprite Bake(const std::string& key, float w, float h, float ppu, std::function<void(Pen&)> draw) {
    // World size times pixels per unit, rounded up so that nothing is cut off, and at least one
    // pixel. The shadow of a ball of radius 2 is 4.4 by 0.9 units at 32, which gives 141 by 29
    // pixels.
    const int pw = std::max(1, static_cast<int>(std::ceil(w * ppu)));
    const int ph = std::max(1, static_cast<int>(std::ceil(h * ppu)));
    return Shapes::Painted(key, pw, ph, {ppu, {0.5f, 0.5f}}, [pw, ph, ppu, draw = std::move(draw)](ShapeBaker& b) {
        // Puts the origin in the middle of the canvas, matching the 0.5, 0.5 pivot, so {0, 0} in a
        // drawing lands on the object's own position.
        Pen pen(b, {pw * 0.5f, ph * 0.5f}, ppu);
        pen.line = 0.08f;
        draw(pen);
    });
}

// Returns the renderer so that the caller can go on to tint it, as BuildBall does with the shadow.
SpriteRenderer* Picture(GameObject* o, const Sprite& s, int order) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = s;
    r->sortingOrder = order;
    return r;
}

// ------------------------------------------------------------------------------- the ball

Sprite BallSprite(float r) {
    // The extra 0.4 leaves a margin of 0.2 units on each side of the ball.
    return Bake("prop:soccer-ball", 2 * r + 0.4f, 2 * r + 0.4f, 64, [r](Pen& p) {
        ShapeStyle white = p.St(Color::RGB8(250, 250, 252), 0.1f);
        white.gradient = GradientKind::Radial;
        white.fill2 = Color::RGB8(200, 206, 222);
        p.Circle({0, 0}, r, white);
        // A black pentagon in the middle and five cut at the rim, joined by seams.
        auto pentagon = [&p](Vec2 c, float size, float turn) {
            std::vector<Vec2> pts;
            for (int i = 0; i < 5; ++i) {
                // Corners lie 72 degrees apart, and with turn 0 the first one points straight up.
                // The seams below rely on this to start at the corners.
                float a = (90 + turn + i * 72) * kDeg2Rad;
                pts.push_back({c.x + std::cos(a) * size, c.y + std::sin(a) * size});
            }
            ShapeStyle black = p.Flat(Color::RGB8(30, 30, 40));
            p.Poly(pts, black);
        };
        // Distance from the centre to a corner of the middle pentagon: 0.68 for a radius of 2.
        const float k = r * 0.34f;
        pentagon({0, 0}, k, 0);
        ShapeStyle seam = p.Flat(Color::RGB8(60, 60, 74));
        for (int i = 0; i < 5; ++i) {
            // Seams run at 90, 162, 234 degrees and so on, through the corners of the middle
            // pentagon. With radius 2 each goes from 0.68 to 1.56 units from the centre.
            float a = (90 + i * 72) * kDeg2Rad;
            Vec2 from{std::cos(a) * k, std::sin(a) * k};
            Vec2 to{std::cos(a) * r * 0.78f, std::sin(a) * r * 0.78f};
            p.Capsule(from, to, 0.05f, seam);
            // Offset by 36 degrees, half a step, so each rim patch sits midway between two seams.
            float b = (126 + i * 72) * kDeg2Rad;
            Vec2 c{std::cos(b) * r * 0.98f, std::sin(b) * r * 0.98f};
            // The rim pentagons are clipped by the ball's outline.
            p.Sdf([c, k, r](Vec2 q) {
                      // The patch is a circle a little smaller than k, so it fits the bounds of k
                      // around c given below. Enlarging it past k means enlarging those bounds
                      // too.
                      float d = sdf::Circle(q, c, k * 0.95f);
                      return sdf::Inter(d, sdf::Circle(q, {0, 0}, r - 0.06f));
                  },
                  c - Vec2{k, k}, c + Vec2{k, k}, p.Flat(Color::RGB8(30, 30, 40)));
        }
        // The highlight comes last so that it lies over the patches and seams.
        p.Circle({-r * 0.35f, r * 0.4f}, r * 0.22f, p.Flat(Color(1, 1, 1, 0.45f)));
    });
}

Sprite ShadowSprite(float r) {
    return Bake("prop:ball-shadow", 2 * r + 0.4f, 0.9f, 32, [r](Pen& p) {
        // Painted white so that the renderer's colour decides the look: BuildBall turns it into
        // black at a tenth of full opacity.
        p.Ellipse({0, 0}, {r, 0.38f}, p.Flat(Color::white));
    });
}

void BuildBall(GameObject* root) {
    const SoccerShape& s = DefaultSoccerShape();
    root->SetName("SoccerBall");
    root->SetTag("SoccerBall");
    root->SetLayer(Layers::SoccerBall);
    // Created before anything else is attached, which makes it child 0, as the header lays down.
    GameObject* shadow = GameObject::Create("Shadow", root);
    shadow->SetLocalPosition({0, -1});
    Picture(shadow, ShadowSprite(s.ballRadius), kBallShadowOrder)->color = Color(0, 0, 0, 0.1f);
    Picture(root, BallSprite(s.ballRadius), kBallOrder);
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->SetMass(s.ballMass);
    rb->SetDrag(s.ballDrag);
    rb->SetAngularDrag(s.ballAngularDrag);
    auto* c = root->AddComponent<CircleCollider2D>();
    c->SetRadius(s.ballRadius);
    c->SetBounciness(s.ballBounce);
    c->SetFriction(s.ballFriction);
    root->AddComponent<Ball>();
}

// ------------------------------------------------------------------------------- the gate

// The left gate, seen from the side: the mouth (x = +d) faces the field, the net's back at -d.
Sprite NetSprite(float h, float d) {
    return Bake("prop:gate-net", 2 * d + 0.8f, 2 * h + 0.8f, 24, [h, d](Pen& p) {
        // The net: a slanted back, a roof, and a diamond mesh between them.
        ShapeStyle shade = p.Flat(Color(0.1f, 0.12f, 0.2f, 0.25f));
        // The back is 1.2 lower than the mouth, which gives the roof its slope. The two upper bars
        // of the frame below repeat these corners and must change with them.
        p.Poly({{-d, -h}, {d, -h}, {d, h}, {-d, h - 1.2f}}, shade);
        ShapeStyle mesh = p.Flat(Color(1, 1, 1, 0.55f));
        // Each t is one strand along y - x = t. Inside the box that difference reaches at most h +
        // d, 13 by default, so running to 2h = 20 covers it all as long as the gate is no deeper
        // than it is high.
        for (float t = -2 * h; t <= 2 * h; t += 0.8f) {
            p.Sdf([t, h, d](Vec2 q) {
                      // The factor 0.7071 turns the vertical offset from a 45 degree line into the
                      // true distance to it. Taking off 0.035 leaves a strand 0.07 wide.
                      float line = std::fabs((q.y - q.x) - t) * 0.7071f - 0.035f;
                      return sdf::Inter(line, sdf::Box(q, {0, 0}, {d, h}));
                  },
                  {-d, -h}, {d, h}, mesh);
            // The same strands mirrored, along y + x = t; the two sets cross at right angles and
            // form the diamonds.
            p.Sdf([t, h, d](Vec2 q) {
                      float line = std::fabs((q.y + q.x) - t) * 0.7071f - 0.035f;
                      return sdf::Inter(line, sdf::Box(q, {0, 0}, {d, h}));
                  },
                  {-d, -h}, {d, h}, mesh);
        }
        // The back frame and its stays.
        ShapeStyle bar = p.Lit(Color::RGB8(200, 206, 220), 0.3f, 0.06f);
        p.Capsule({-d, -h}, {-d, h - 1.2f}, 0.2f, bar);
        p.Capsule({-d, h - 1.2f}, {d, h}, 0.14f, bar);
        p.Capsule({-d, -h}, {d * 0.2f, -h}, 0.12f, bar);
    });
}

Sprite FrameSprite(float h, float d) {
    // Same canvas size and scale as the net, and BuildGate puts both at the same point, so the
    // bars of the two pictures meet.
    return Bake("prop:gate-frame", 2 * d + 0.8f, 2 * h + 0.8f, 24, [h, d](Pen& p) {
        ShapeStyle post = p.Lit(Color::RGB8(255, 255, 255), 0.1f, 0.08f);
        post.gloss = 0.4f;
        p.Capsule({d, -h}, {d, h}, 0.3f, post);          // near post at the mouth
        p.Capsule({-d + 0.1f, h}, {d, h}, 0.3f, post);    // crossbar
        // Red bands on the post, so the mouth reads at a glance.
        for (float y = -h + 1.0f; y < h - 0.5f; y += 2.0f)
            p.Box({d, y}, {0.6f, 0.7f}, 0.1f, p.Flat(Color::RGB8(230, 60, 70)));
        p.Box({d, -h + 0.05f}, {1.2f, 0.3f}, 0.1f, p.Lit(Color::RGB8(90, 96, 110), 0.2f, 0.05f));
    });
}

// The position is the middle of the bar, relative to the parent. No rigid body is added, so the
// bar stays put when the ball hits it.
void StaticBar(GameObject* parent, const char* name, Vec2 at, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetLocalPosition(at);
    o->SetLayer(Layers::SoccerBody);  // the ball bounces off; the fighters pass
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetBounciness(DefaultSoccerShape().barBounce);
}

void BuildGate(GameObject* root) {
    const SoccerShape& s = DefaultSoccerShape();
    // With the default half height of 10, mid comes to 4, so the gate reaches from -6 to 14 in its
    // own coordinates.
    const float h = s.gateHalfHeight, d = s.gateHalfDepth;
    // The gate stands on the floor line whatever its height: its middle sits this far above
    // the gate's own origin.
    const float mid = h - SoccerShape::kFloorBelowGate;
    root->SetName("Soccer-Gate");
    root->SetLayer(Layers::SoccerBody);
    // The order of creation sets the child numbers listed in the header: net, frame, crossbar,
    // back post.
    GameObject* net = GameObject::Create("Net", root);
    net->SetLocalPosition({0, mid});
    Picture(net, NetSprite(h, d), kNetOrder);
    GameObject* frame = GameObject::Create("Frame", root);
    frame->SetLocalPosition({0, mid});
    Picture(frame, FrameSprite(h, d), kFrameOrder);
    // Only the crossbar and the back post are solid. The near post is just a picture, since a
    // collider there would close the mouth to the ball.
    StaticBar(root, "Crossbar", {0, mid + h}, {2 * d + 0.6f, 0.6f});
    StaticBar(root, "BackPost", {-d, mid}, {0.6f, 2 * h});
    // The goal: inside the mouth, under the crossbar.
    auto* goal = root->AddComponent<BoxCollider2D>();
    // By default front is 2.7 and back -2.7, the inner face of the back post, so the area is 5.4
    // wide. It is 19.7 high with its middle at 3.85, reaching from the floor at -6 to 13.7, the
    // underside of the crossbar.
    const float front = d - s.goalDepthFromMouth, back = -d + 0.3f;
    goal->SetSize({front - back, 2 * h - 0.3f});
    goal->SetOffset({(front + back) * 0.5f, mid - 0.15f});
    // A trigger reports the ball without stopping it.
    goal->SetIsTrigger(true);
}

// ------------------------------------------------------------------------------- the pick-up

std::shared_ptr<AnimatorController> GlowAnimator() {
    auto clip = AnimationClip::Make("Glow", 60, 60, ClipEnd::Loop);
    // The first and last keys show the same pose, scale 1 and a full turn, so the loop closes
    // without a jump.
    clip->KeyScale("", 0, {1, 1}, Ease::InOutQuad)
        .KeyScale("", 30, {1.15f, 1.15f}, Ease::InOutQuad)
        .KeyScale("", 60, {1, 1})
        .KeyRotation("#1", 0, 0)
        .KeyRotation("#1", 60, 360);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Glow", clip);
    return c;
}

void BuildPickable(GameObject* root) {
    root->SetName("Pickable");
    GameObject* glow = GameObject::Create("Glow", root);
    ShapeStyle halo;
    halo.fill = Color(1, 0.95f, 0.5f, 0.55f);
    halo.gradient = GradientKind::Radial;
    // Zero opacity here lets the halo fade out instead of ending in a hard edge.
    halo.fill2 = Color(1, 0.8f, 0.2f, 0);
    Picture(glow, Shapes::Circle(110, halo, 64), kBallOrder - 1);
    GameObject* star = GameObject::Create("Star", root);
    ShapeStyle st;
    st.fill = Color::RGB8(255, 236, 90);
    st.gradient = GradientKind::Radial;
    st.fill2 = Color::RGB8(255, 160, 20);
    st.outline = 6;
    st.outlineColor = Color::RGB8(120, 60, 10);
    st.gloss = 0.5f;
    Picture(star, Shapes::Star(70, 32, st, 64), kBallOrder);
    auto* c = root->AddComponent<CircleCollider2D>();
    c->SetRadius(1.2f);
    c->SetIsTrigger(true);
    root->AddComponent<Animator>()->controller = GlowAnimator();
    root->AddComponent<PickableCTRL>();
}

// The first builder registered for a path stays; a later one for the same path is dropped.
void RegisterOnce(const char* path, std::function<void(GameObject*)> build) {
    Engine& e = Engine::Get();
    if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(build));
}
}  // namespace

const SoccerShape& DefaultSoccerShape() {
    // Built on the first call and constant from then on, so the returned reference stays good and
    // the builders all read the same numbers.
    static const SoccerShape shape;
    return shape;
}

void RegisterSoccerTemplates() {
    RegisterOnce("Props/SoccerBall", BuildBall);
    RegisterOnce("Props/Soccer-Gate", BuildGate);
    RegisterOnce("Props/Pickable", BuildPickable);
}
