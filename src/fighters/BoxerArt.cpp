// The boxers' pictures. Every part is drawn for a boxer who faces right, in world units with y up
// (see BoxerArtPen.h), and baked at 100 pixels per unit.
#include "fighters/BoxerArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "fighters/BoxerArtPen.h"
#include "platform/core/Log.h"
#include "platform/render/Shapes.h"

using namespace art;

namespace {

constexpr float kPpu = kBoxerArtPixelsPerUnit;

// The four expressions of a head. Bake paints one picture for each, so a fifth value needs its own
// head call there, a facesLeft of 5 in HeadBase, and a case in the switches of DrawEyes and
// DrawMouth, which have no default.
enum class Face { Idle, Kicking, Kicked, Dead };


const Color kWhite = Color::RGB8(255, 255, 255);
const Color kMouth = Color::RGB8(110, 20, 36);
const Color kTongue = Color::RGB8(240, 110, 130);
const Color kGold = Color::RGB8(255, 200, 40);
const Color kMetal = Color::RGB8(170, 178, 190);
const Color kSweat = Color::RGB8(120, 200, 255);
const Color kStar = Color::RGB8(255, 226, 60);

// ---------------------------------------------------------------- head shapes (units, y up)

float HeadSdf(Vec2 p, const BoxerLook& l) {
    // Distance to the outline of the head, negative inside. The skull is a circle of radius 2 and
    // the jaw an ellipse in front of and below its centre: a man's jaw reaches down to -2.05, a
    // woman's to -1.93. Callers shrink the shape by adding to the result and grow it by
    // subtracting, as the masks and beards do.
    float d = sdf::Circle(p, {0, 0}, 2.0f);
    float jaw = l.male ? sdf::Ellipse(p, {0.75f, -1.05f}, {1.3f, 1.0f}) : sdf::Ellipse(p, {0.65f, -0.95f}, {1.2f, 0.98f});
    // A distance this large loses to the skull in the min below, which leaves the dummy with a
    // plain round head.
    if (l.dummy) jaw = 1e9f;
    return std::min(d, jaw);
}

// Hair that covers the skull and the back of the head, leaving the face (an ellipse around the
// eyes, cheek and jaw) and the ear free.
float CapSdf(Vec2 p, float r) {
    // The ellipse taken out spans x from -1.15 to 3.05 and tops out at y 1.4. What is left of the
    // circle is a crown above the brow and a strip down the back. Callers pass an r a little over
    // the skull's 2.0, from 2.02 for cropped hair to 2.14 for full hair, so that the hair stands
    // proud of the skin.
    return sdf::Minus(sdf::Circle(p, {0, 0}, r), sdf::Ellipse(p, {0.95f, -0.6f}, {2.1f, 2.0f}));
}

// Paints the hair that lies behind the head, so it has to run before the skull, which then covers
// its middle: of the Afro's circle of radius 2.75 just the rim stays visible. Styles that end in
// the default have nothing behind the head and get their hair from DrawHairFront alone.
void DrawHairBack(Pen& pen, const BoxerLook& l) {
    Color h = l.hairColor;
    ShapeStyle st = pen.Lit(h, 0.18f);
    switch (l.hair) {
        case HairStyle::Long:
            // The two points that follow the lambda are the low and high corners of the area the
            // shape is painted in. They have to enclose it: here the circle reaches up to y 2.35
            // and the box down to -2.9, inside corners at 2.4 and -3.0. Move them along when a
            // shape grows.
            pen.Sdf([](Vec2 p) {
                    return sdf::Union(sdf::Circle(p, {-0.2f, 0.15f}, 2.2f),
                                      sdf::Box(p, {-0.9f, -1.4f}, {1.45f, 1.5f}, 0.9f));
                },
                {-2.6f, -3.0f}, {2.1f, 2.4f}, st);
            break;
        case HairStyle::Ponytail:
            pen.Horn({-1.6f, 1.0f}, {-3.0f, 0.6f}, {-2.5f, -1.9f}, 1.1f, st);
            pen.Circle({-1.85f, 0.85f}, 0.3f, pen.Lit(l.accentColor));
            break;
        case HairStyle::Bun: pen.Circle({-1.55f, 1.55f}, 0.8f, st); break;
        case HairStyle::Pigtails:
            pen.Horn({-1.7f, 0.4f}, {-2.9f, 0.2f}, {-2.6f, -1.7f}, 1.0f, st);
            pen.Horn({1.2f, 1.3f}, {2.7f, 1.5f}, {2.8f, -0.6f}, 0.8f, st);
            pen.Circle({-1.9f, 0.35f}, 0.26f, pen.Lit(l.accentColor));
            break;
        case HairStyle::Afro: pen.Circle({-0.35f, 0.55f}, 2.75f, st); break;
        case HairStyle::Curly:
            for (Vec2 c : {Vec2{-1.9f, 0.9f}, Vec2{-2.1f, -0.2f}, Vec2{-1.7f, -1.1f}, Vec2{-1.2f, 1.8f}})
                pen.Circle(c, 0.75f, st);
            break;
        default: break;
    }
}

// Paints the hair that lies on the skull. DrawHeadBase calls it after the skull and before the
// paint and the ear, and leaves it out for the two masks, the Nemes and the dummy. Styles with a
// part behind the head, such as Ponytail, are finished here with the cap that joins it to the face
// side.
void DrawHairFront(Pen& pen, const BoxerLook& l) {
    Color h = l.hairColor;
    ShapeStyle st = pen.Lit(h, 0.2f);
    switch (l.hair) {
        case HairStyle::Bald:
        case HairStyle::Topknot:
        case HairStyle::SideTufts: {
            if (l.hair == HairStyle::Topknot) {
                pen.Sdf([=](Vec2 p) { return CapSdf(p, 2.05f); }, {-2.2f, -1.2f}, {2.2f, 2.2f},
                        st);
                pen.Circle({-0.4f, 2.25f}, 0.62f, st);
                pen.Box({-0.4f, 1.72f}, {0.7f, 0.22f}, 0.1f, pen.St(l.accentColor));
            }
            if (l.hair == HairStyle::SideTufts) {
                for (Vec2 c : {Vec2{-1.75f, 0.9f}, Vec2{-2.05f, 0.2f}, Vec2{-1.8f, -0.45f}, Vec2{-1.3f, 1.45f}})
                    pen.Circle(c, 0.55f, st);
            }
            if (l.hair != HairStyle::Topknot)  // shine on the bare scalp
                pen.Oval({-0.35f, 1.35f}, {0.55f, 0.22f}, 25, pen.Flat(kWhite.WithAlpha(0.55f)));
            break;
        }
        case HairStyle::Buzz: {
            // Cropped hair is a blend of skin and hair colour on a cap just 0.02 larger than the
            // skull, so it reads as scalp showing through.
            ShapeStyle s = pen.St(Mixc(l.skin, h, 0.7f));
            pen.Sdf([=](Vec2 p) { return CapSdf(p, 2.02f); }, {-2.2f, -1.2f}, {2.2f, 2.2f}, s);
            break;
        }
        case HairStyle::Short:
        case HairStyle::Curly:
        case HairStyle::Afro:
        case HairStyle::Long:
        case HairStyle::Ponytail:
        case HairStyle::Bun:
        case HairStyle::Pigtails:
        case HairStyle::Slick: {
            float r = l.hair == HairStyle::Slick ? 2.08f : 2.14f;
            pen.Sdf(
                [=](Vec2 p) {
                    // The extras of a style are joined to the cap in one distance rather than
                    // painted as shapes of their own, so hair and fringe, quiff or curls are
                    // coloured as a single silhouette without seams where they overlap.
                    float d = CapSdf(p, r);
                    if (l.hair == HairStyle::Short || l.hair == HairStyle::Long)  // fringe
                        d = sdf::Union(d, sdf::Circle(p, {1.05f, 1.55f}, 0.55f));
                    if (l.hair == HairStyle::Slick)  // swept-up quiff
                        d = sdf::Union(d, sdf::Ellipse(p, {0.9f, 1.85f}, {0.95f, 0.45f}));
                    if (l.hair == HairStyle::Curly || l.hair == HairStyle::Afro) {
                        // Six curls of radius 0.5 sit on the skull's circle at 20, 48, 76, 104,
                        // 132 and 160 degrees. The steps are whole numbers, which a float holds
                        // exactly, so the test against 160 does not lose the last curl to
                        // rounding.
                        for (float a = 20; a <= 160; a += 28) {
                            float rad = a * kDeg2Rad;
                            d = sdf::Union(d, sdf::Circle(p, {std::cos(rad) * 2.0f, std::sin(rad) * 2.0f}, 0.5f));
                        }
                    }
                    return d;
                },
                {-2.8f, -1.2f}, {2.6f, 2.9f}, st);
            if (l.hair == HairStyle::Slick)
                pen.Capsule({-1.2f, 1.55f}, {0.6f, 2.0f}, 0.08f, pen.Flat(Tint(h, 0.45f).WithAlpha(0.8f)));
            if (l.hair == HairStyle::Long)  // a lock falling behind the ear
                pen.Horn({-1.35f, 1.0f}, {-1.7f, -0.3f}, {-1.3f, -1.8f}, 0.7f, st);
            break;
        }
        case HairStyle::Spiky: {
            pen.Sdf([=](Vec2 p) { return CapSdf(p, 2.1f); }, {-2.2f, -1.2f}, {2.2f, 2.2f}, st);
            std::vector<Vec2> pts;
            const int n = 7;
            // Walks over the crown from back to front, giving eight spikes. Each pair is a valley
            // at radius 1.6 and a tip at radius 2.9, ten degrees further on and pushed 0.35
            // forward: the first valley lies at 175 degrees and its tip at 165, the last pair at
            // 35 and 25. The valleys lie inside the cap of radius 2.1, so no scalp shows between
            // the spikes.
            for (int i = 0; i <= n; ++i) {
                float a0 = (175 - i * 20.0f) * kDeg2Rad;
                float a1 = (165 - i * 20.0f) * kDeg2Rad;
                pts.push_back({std::cos(a0) * 1.6f, std::sin(a0) * 1.6f});
                pts.push_back({std::cos(a1) * 2.9f + 0.35f, std::sin(a1) * 2.9f});
            }
            // These two points lead the outline back through the inside of the head, where the cap
            // has the same style. Without them the polygon would close with a straight line from
            // the front tip to the back valley.
            pts.push_back({1.6f, 1.1f});
            pts.push_back({0.0f, 1.0f});
            pen.Poly(pts, st);
            break;
        }
        case HairStyle::Mohawk: {
            pen.Sdf([=](Vec2 p) { return CapSdf(p, 2.02f); }, {-2.2f, -1.2f}, {2.2f, 2.2f},
                    pen.Flat(Mixc(l.skin, h, 0.3f)));
            std::vector<Vec2> pts;
            // Seven valleys at radius 1.75, from 160 down to 40 degrees, with six tips at radius
            // 3.2 between them. The test on i leaves out a tip after the last valley, so the comb
            // both starts and ends on the scalp. The polygon then closes with a straight edge
            // through the forehead, and the brows and eyes are painted over it later.
            for (int i = 0; i <= 6; ++i) {
                float a = (160 - i * 20.0f) * kDeg2Rad;
                float am = (150 - i * 20.0f) * kDeg2Rad;
                pts.push_back({std::cos(a) * 1.75f, std::sin(a) * 1.75f});
                if (i < 6) pts.push_back({std::cos(am) * 3.2f, std::sin(am) * 3.2f});
            }
            pen.Poly(pts, pen.Lit(h, 0.3f));
            break;
        }
        case HairStyle::Flattop: {
            pen.Sdf(
                [=](Vec2 p) {
                    // sdf::Box takes half sizes while pen.Box takes full ones. This block is
                    // therefore 3.1 wide and 1.7 high, from y 1.15 to 2.85, and its lower half
                    // sinks into the cap.
                    return sdf::Union(CapSdf(p, 2.08f),
                                      sdf::Box(p, {-0.15f, 2.0f}, {1.55f, 0.85f}, 0.2f));
                },
                {-2.2f, -1.2f}, {2.2f, 3.0f}, st);
            break;
        }
    }
}

// Bolts without Stitches marks a robot, which gets a metal disc and no ear; with both details the
// boxer keeps the ear and gets a bolt at the neck. The same pair of tests picks the metal chest
// panel, arms and legs further down, so a change to the rule has to be made in all of those
// places.
void DrawEar(Pen& pen, const BoxerLook& l) {
    if (l.Has(LookDetail::Bolts) && !l.Has(LookDetail::Stitches)) {  // a robot: a bolt instead of an ear
        pen.Circle({-0.55f, -0.05f}, 0.5f, pen.Lit(kMetal, 0.4f));
        pen.Circle({-0.55f, -0.05f}, 0.22f, pen.Lit(Shade(kMetal, 0.7f)));
        return;
    }
    Color ear = Shade(l.skin, 0.97f);
    float big = l.Has(LookDetail::Muzzle) ? 1.3f : 1.0f;
    pen.Oval({-0.55f, -0.1f}, Vec2{0.34f, 0.48f} * big, -8, pen.St(ear));
    // The intersection with a negated distance cuts the second ellipse out of the first. As the
    // second lies 0.1 further forward, a dark crescent remains along the back of the ear. Both
    // scale with big, so the fold keeps its place in the larger ear that goes with a muzzle.
    pen.Sdf([big](Vec2 p) {
            return sdf::Inter(sdf::Ellipse(p, {-0.5f, -0.1f}, Vec2{0.18f, 0.3f} * big),
                              -sdf::Ellipse(p, {-0.4f, -0.05f}, Vec2{0.15f, 0.28f} * big));
        },
        {-1.2f, -0.8f}, {0.1f, 0.6f}, pen.Flat(Shade(l.skin, 0.72f)));
    if (l.Has(LookDetail::Earring)) pen.Circle({-0.55f, -0.68f}, 0.17f, pen.St(kGold, 0.05f));
    if (l.Has(LookDetail::Bolts))  // neck bolts of a patched-up monster
        pen.Box({-0.6f, -1.75f}, {0.7f, 0.32f}, 0.08f, pen.Lit(kMetal, 0.4f));
}

// Centre and radii of an eye, in head units.
struct EyeSpot {
    Vec2 c;
    Vec2 r;
};
// The back eye is the smaller of the two because the head is turned partly toward the viewer.
// Glasses, sunglasses, monocle, eyepatch and clown paint repeat these positions as plain numbers
// close to 0.45 and 1.35, so moving an eye means moving them as well.
const EyeSpot kEyeBack{{0.45f, 0.2f}, {0.3f, 0.42f}};
const EyeSpot kEyeFront{{1.35f, 0.2f}, {0.34f, 0.45f}};

// Picks one of three kinds of eyes, and the first that applies wins: a visor's light strip, the
// dummy's buttons, or a pair of real eyes. The first two return early, so lids, lashes and
// eyepatch concern real eyes alone.
void DrawEyes(Pen& pen, const BoxerLook& l, Face f) {
    ShapeStyle ink = pen.Flat(kInk);
    if (l.Has(LookDetail::Visor)) {
        Color glow = f == Face::Kicking ? Color::RGB8(255, 80, 60) : Color::RGB8(255, 40, 40);
        pen.Box({0.95f, 0.25f}, {2.2f, 0.6f}, 0.28f, pen.St(Color::RGB8(40, 40, 52)));
        if (f == Face::Dead) {
            for (float x : {0.5f, 1.4f}) {
                pen.Capsule({x - 0.2f, 0.05f}, {x + 0.2f, 0.45f}, 0.06f, pen.Flat(glow));
                pen.Capsule({x - 0.2f, 0.45f}, {x + 0.2f, 0.05f}, 0.06f, pen.Flat(glow));
            }
        } else if (f == Face::Kicked) {
            // One zigzag band as a closed outline: the first five points run along its lower edge
            // from back to front, the next five return along the upper edge about 0.13 higher. The
            // order matters, since a mixed one would make the outline cross itself.
            pen.Poly({{0.1f, 0.2f}, {0.5f, 0.4f}, {0.9f, 0.1f}, {1.3f, 0.4f}, {1.8f, 0.15f}, {1.8f, 0.28f},
                      {1.3f, 0.52f}, {0.9f, 0.24f}, {0.5f, 0.52f}, {0.1f, 0.33f}},
                     pen.Flat(glow));
        } else {
            pen.Box({0.95f, 0.25f}, {1.8f, f == Face::Kicking ? 0.32f : 0.2f}, 0.1f, pen.Flat(glow));
            pen.Box({0.95f, 0.25f}, {1.5f, 0.08f}, 0.04f, pen.Flat(Tint(glow, 0.6f)));
        }
        return;
    }
    if (l.dummy) {  // sewn-on buttons; crossed threads when knocked about
        for (int which = 0; which < 2; ++which) {
            Vec2 c = which == 0 ? kEyeBack.c : kEyeFront.c;
            if (f == Face::Kicked || f == Face::Dead) {
                pen.Capsule(c + Vec2{-0.25f, 0.25f}, c + Vec2{0.25f, -0.25f}, 0.07f, ink);
                pen.Capsule(c + Vec2{-0.25f, -0.25f}, c + Vec2{0.25f, 0.25f}, 0.07f, ink);
                continue;
            }
            float r = f == Face::Kicking ? 0.36f : 0.32f;
            pen.Circle(c, r, pen.Lit(Color::RGB8(60, 50, 70), 0.25f));
            for (Vec2 h : {Vec2{-0.09f, 0.09f}, Vec2{0.09f, 0.09f}, Vec2{-0.09f, -0.09f}, Vec2{0.09f, -0.09f}})
                pen.Circle(c + h, 0.05f, pen.Flat(Color::RGB8(220, 200, 170)));
        }
        return;
    }
    for (int which = 0; which < 2; ++which) {
        const EyeSpot& e = which == 0 ? kEyeBack : kEyeFront;
        // The patch belongs to the front eye, index 1. The eye is left out here in all four
        // expressions, and DrawMarks paints the patch and its strap later.
        bool patched = l.Has(LookDetail::Eyepatch) && which == 1;
        if (patched) continue;
        switch (f) {
            case Face::Idle:
            case Face::Kicking: {
                // Idle flattens the eye to 86 percent of its height, Kicking opens it by 10
                // percent both ways. For the front eye that is 0.34 by 0.39 against 0.37 by 0.50.
                // The pupil goes the other way, from 0.19 down to 0.15, which gives the wide stare
                // of the blow.
                Vec2 r = f == Face::Kicking ? Vec2{e.r.x * 1.1f, e.r.y * 1.1f} : Vec2{e.r.x, e.r.y * 0.86f};
                pen.Ellipse(e.c, r, pen.St(kWhite, 0.06f));
                Vec2 pc = e.c + Vec2{0.1f, f == Face::Kicking ? 0.02f : -0.04f};
                float pr = f == Face::Kicking ? 0.15f : 0.19f;
                if (!l.dummy) pen.Circle(pc, pr, pen.Flat(l.eyes));
                pen.Circle(pc, pr * 0.55f, ink);
                pen.Circle(pc + Vec2{0.06f, 0.07f}, pr * 0.3f, pen.Flat(kWhite));
                if (f == Face::Idle)  // a determined squint: the lid covers the top of the eye
                    pen.Sdf([=](Vec2 p) {
                            // sdf::Side is negative to the left of the way from its first point to
                            // its second, so a line drawn from back to front keeps what lies above
                            // it. The lid is the eye, grown by 0.04 to hide its rim, above a line
                            // that falls from 0.22 to 0.12 toward the nose.
                            return sdf::Inter(sdf::Ellipse(p, e.c, r + Vec2{0.04f, 0.04f}),
                                              sdf::Side(p, e.c + Vec2{-0.5f, 0.22f}, e.c + Vec2{0.5f, 0.12f}));
                        },
                        e.c - Vec2{0.5f, 0.6f}, e.c + Vec2{0.5f, 0.6f}, pen.St(Shade(l.skin, 0.9f), 0.06f));
                if (!l.male)
                    for (int i = 0; i < 3; ++i)
                        pen.Capsule(e.c + Vec2{0.05f + i * 0.12f, r.y * 0.75f},
                                    e.c + Vec2{0.12f + i * 0.18f, r.y * 0.75f + 0.2f}, 0.035f, ink);
                break;
            }
            case Face::Kicked: {  // squeezed shut: > <
                // The sign mirrors the strokes. With 1 the back eye goes from the left to a point
                // at +0.2 and back, which reads as ">"; with -1 the front eye becomes "<".
                float s = which == 0 ? 1.0f : -1.0f;
                Vec2 c = e.c;
                pen.Capsule(c + Vec2{-0.25f * s, 0.22f}, c + Vec2{0.2f * s, 0.0f}, 0.07f, ink);
                pen.Capsule(c + Vec2{0.2f * s, 0.0f}, c + Vec2{-0.25f * s, -0.2f}, 0.07f, ink);
                break;
            }
            case Face::Dead: {
                Vec2 c = e.c;
                pen.Capsule(c + Vec2{-0.24f, 0.24f}, c + Vec2{0.24f, -0.24f}, 0.075f, ink);
                pen.Capsule(c + Vec2{-0.24f, -0.24f}, c + Vec2{0.24f, 0.24f}, 0.075f, ink);
                break;
            }
        }
    }
}

void DrawBrows(Pen& pen, const BoxerLook& l, Face f) {
    if (l.Has(LookDetail::Visor) || l.dummy) return;
    // A bald boxer has no hair whose colour could be used, so the brows take a dark shade of the
    // skin, or, by the next line, the colour of the beard when there is one.
    Color c = Shade(l.hair == HairStyle::Bald ? Shade(l.skin, 0.45f) : l.hairColor, 0.85f);
    if (l.hair == HairStyle::Bald && l.facialHair != FacialHair::None) c = Shade(l.facialHairColor, 0.85f);
    float w = 0.09f;
    if (l.brows == Brows::Thick || l.brows == Brows::Unibrow) w = 0.15f;
    if (l.brows == Brows::Thin) w = 0.055f;
    // Tilt: positive lowers the inner ends (toward the nose) for an angry look.
    float tilt = 0.16f;
    // The order of these tests is a ranking. Angry sets a new base, Kicking adds to whatever is
    // there, and Kicked and Dead replace it, so a beaten boxer looks worried whatever his brows
    // are. Angry brows during a kick reach 0.42, which puts the inner ends at 0.78 - 0.21 = 0.57
    // and the outer ones at 0.99. The negative tilts raise the inner ends instead.
    if (l.brows == Brows::Angry) tilt = 0.28f;
    if (f == Face::Kicking) tilt += 0.14f;
    if (f == Face::Kicked) tilt = -0.12f;
    if (f == Face::Dead) tilt = -0.2f;
    float y = 0.78f + (f == Face::Dead ? 0.12f : 0.0f);
    ShapeStyle st = pen.St(c, 0.04f);
    // One outline in place of two strokes, dipping in the middle by 0.7 of the tilt. The width w
    // is the radius of a capsule, hence half a brow's thickness, so the polygon adds w * 2 to come
    // out as thick as the separate brows.
    if (l.brows == Brows::Unibrow) {
        pen.Poly({{0.1f, y + 0.05f}, {0.95f, y - tilt * 0.7f}, {1.7f, y + 0.08f}, {1.7f, y + 0.08f + w * 2},
                  {0.95f, y - tilt * 0.7f + w * 2}, {0.1f, y + 0.05f + w * 2}},
                 st);
        return;
    }
    pen.Capsule({0.15f, y + tilt * 0.5f}, {0.72f, y - tilt * 0.5f}, w, st);
    pen.Capsule({1.08f, y - tilt * 0.5f}, {1.7f, y + tilt * 0.5f}, w, st);
}

// The kinds of nose exclude each other in this order: none for a visor or the dummy, then the
// clown's ball, then the muzzle, then a plain nose. A nose ring is drawn on a plain nose only,
// because the others return before it. It belongs to the shared head base, so it cannot change
// with the expression.
void DrawNose(Pen& pen, const BoxerLook& l) {
    if (l.Has(LookDetail::Visor) || l.dummy) return;
    if (l.Has(LookDetail::ClownNose)) {
        ShapeStyle s = pen.Lit(Color::RGB8(235, 30, 40), 0.3f);
        s.gloss = 0.8f;
        pen.Circle({1.95f, -0.25f}, 0.42f, s);
        return;
    }
    if (l.Has(LookDetail::Muzzle)) {
        pen.Ellipse({1.35f, -0.75f}, {0.95f, 0.95f}, pen.St(l.accentColor));
        pen.Ellipse({1.75f, -0.3f}, {0.42f, 0.26f}, pen.St(Shade(l.accentColor, 0.7f)));
        pen.Circle({1.62f, -0.33f}, 0.08f, pen.Flat(kInk));
        pen.Circle({1.9f, -0.33f}, 0.08f, pen.Flat(kInk));
        return;
    }
    Vec2 r = l.male ? Vec2{0.36f, 0.3f} : Vec2{0.26f, 0.22f};
    pen.Ellipse({1.95f, -0.2f}, r, pen.Lit(Shade(l.skin, 0.95f), 0.2f));
    pen.Circle({1.9f, -0.32f}, 0.06f, pen.Flat(Shade(l.skin, 0.6f)));
    if (l.Has(LookDetail::NoseRing)) pen.Circle({2.0f, -0.55f}, 0.16f, pen.St(kGold, 0.05f));
}

void DrawMouth(Pen& pen, const BoxerLook& l, Face f) {
    if (l.headgear == Headgear::NinjaHood || l.Has(LookDetail::Visor)) {
        // A robot speaks through three bars. They light up in the same red as the visor's strip
        // while the boxer kicks and stay dark grey in the other expressions.
        if (l.Has(LookDetail::Visor)) {  // a speaker grille
            Color g = f == Face::Kicking ? Color::RGB8(255, 80, 60) : Color::RGB8(60, 60, 70);
            for (int i = 0; i < 3; ++i) pen.Capsule({0.8f, -0.9f - i * 0.2f}, {1.5f, -0.9f - i * 0.2f}, 0.05f, pen.Flat(g));
        }
        return;
    }
    if (l.dummy) {  // stitched mouth
        pen.Capsule({0.7f, -0.95f}, {1.6f, -0.95f}, 0.05f, pen.Flat(kInk));
        for (int i = 0; i < 5; ++i)
            pen.Capsule({0.8f + i * 0.19f, -0.82f}, {0.8f + i * 0.19f, -1.08f}, 0.04f, pen.Flat(kInk));
        return;
    }
    // Centre of the mouth. The strokes below are offsets from it, while the clown's white patch,
    // the gap in a beard and the mouth hole of a wrestler's mask repeat 1.2, -1.05 as numbers and
    // have to follow if it moves.
    Vec2 mc{1.2f, -1.05f};
    Color lips = l.male ? Shade(l.skin, 0.7f) : Color::RGB8(205, 50, 80);
    switch (f) {
        case Face::Idle: {
            if (l.male) {
                pen.Capsule(mc + Vec2{-0.42f, 0.02f}, mc + Vec2{0.32f, 0.08f}, 0.065f, pen.Flat(kInk));
                pen.Capsule(mc + Vec2{0.32f, 0.08f}, mc + Vec2{0.45f, 0.18f}, 0.055f, pen.Flat(kInk));
                if (l.Has(LookDetail::GoldTooth)) pen.Box(mc + Vec2{0.1f, -0.04f}, {0.14f, 0.14f}, 0.03f, pen.St(kGold, 0.03f));
            } else {
                // The lips are what remains of one ellipse after a wider one, 0.2 higher, is cut
                // away. In the middle that leaves a strip from 0.12 below to 0.08 above the
                // centre, with the corners curving up into a smile.
                pen.Sdf([=](Vec2 p) {
                        return sdf::Inter(sdf::Ellipse(p, mc + Vec2{0, 0.1f}, {0.42f, 0.22f}),
                                          -sdf::Ellipse(p, mc + Vec2{0, 0.3f}, {0.5f, 0.22f}));
                    },
                    mc - Vec2{0.6f, 0.4f}, mc + Vec2{0.6f, 0.4f}, pen.St(lips, 0.05f));
            }
            break;
        }
        case Face::Kicking: {
            Vec2 r{0.55f, 0.42f};
            Vec2 c = mc + Vec2{0.05f, -0.1f};
            pen.Ellipse(c, r, pen.St(kMouth));
            // The inside of the mouth is its ellipse shrunk by 0.07, so a dark rim stays around
            // it. The term c.y + 0.15 - p.y is negative above that height and keeps the row of
            // upper teeth; the tongue below is cut to the same inner ellipse by a second one that
            // rises from the bottom.
            pen.Sdf([=](Vec2 p) {
                    return sdf::Inter(sdf::Ellipse(p, c, r - Vec2{0.07f, 0.07f}), c.y + 0.15f - p.y);
                },
                c - r, c + r, pen.Flat(kWhite));
            if (l.Has(LookDetail::GoldTooth)) pen.Box(c + Vec2{0.12f, 0.24f}, {0.16f, 0.14f}, 0.02f, pen.Flat(kGold));
            pen.Sdf([=](Vec2 p) {
                    return sdf::Inter(sdf::Ellipse(p, c, r - Vec2{0.07f, 0.07f}),
                                      sdf::Ellipse(p, c + Vec2{0.05f, -0.33f}, {0.35f, 0.2f}));
                },
                c - r, c + r, pen.Flat(kTongue));
            // The lipstick is a ring: a clear fill with just the outline coloured. It goes on last
            // so that the teeth and tongue stay inside it. The lambda is called on the spot to set
            // the outline colour, which St does not take as an argument here.
            if (!l.male) pen.Ellipse(c, r, [&] { ShapeStyle s = pen.St(Color::clear, 0.05f); s.outlineColor = lips; return s; }());
            break;
        }
        case Face::Kicked: {
            Vec2 c = mc + Vec2{-0.15f, -0.05f};
            pen.Oval(c, {0.32f, 0.2f}, 18, pen.St(kMouth));
            pen.Capsule(c + Vec2{-0.2f, 0.1f}, c + Vec2{0.18f, 0.14f}, 0.05f, pen.Flat(kWhite));
            break;
        }
        case Face::Dead: {
            Vec2 c = mc + Vec2{0.0f, 0.0f};
            pen.Ellipse(c, {0.45f, 0.2f}, pen.St(kMouth));
            // The tongue hangs out over the lower edge of the mouth, so it is painted after it; a
            // box and a circle joined in one distance give it a round tip. The line down its
            // middle follows in a darker shade.
            pen.Sdf([=](Vec2 p) {
                    return sdf::Union(sdf::Box(p, c + Vec2{0.15f, -0.3f}, {0.2f, 0.32f}, 0.18f),
                                      sdf::Circle(p, c + Vec2{0.15f, -0.55f}, 0.2f));
                },
                c - Vec2{0.3f, 0.9f}, c + Vec2{0.6f, 0.2f}, pen.St(kTongue, 0.06f));
            pen.Capsule(c + Vec2{0.15f, -0.15f}, c + Vec2{0.15f, -0.5f}, 0.025f, pen.Flat(Shade(kTongue, 0.7f)));
            break;
        }
    }
}

void DrawFacialHair(Pen& pen, const BoxerLook& l) {
    Color c = l.facialHairColor;
    // The lower part of the head, grown by the given amount. The cutting line runs from front to
    // back, so sdf::Side keeps what lies below it, from y -0.55 at the front to -0.25 behind. A
    // beard grows by 0.12 and stands out from the jaw, stubble by 0.06 and lies close.
    auto jawRegion = [l](Vec2 p, float grow) {
        return sdf::Inter(HeadSdf(p, l) - grow, sdf::Side(p, {2.6f, -0.55f}, {-0.4f, -0.25f}));
    };
    switch (l.facialHair) {
        case FacialHair::None: break;
        case FacialHair::Stubble:
            pen.Sdf([=](Vec2 p) { return jawRegion(p, 0.06f); }, {-0.6f, -2.2f}, {2.3f, 0.0f},
                    pen.Flat(Mixc(l.skin, c, 0.5f).WithAlpha(0.3f)));
            // Scatters 14 dots without a random generator, so the same face comes out at each
            // bake. The remainders make neighbouring dots jump: i = 1 gives 37 % 19 = 18 and 23 %
            // 9 = 5, which is the point 1.9, -1.5; i = 2 gives 17 and 1, the point 1.8, -1.14. As
            // 37 and 19 share no factor, no two dots have the same x.
            for (int i = 0; i < 14; ++i) {
                Vec2 d{0.1f + (i * 37 % 19) * 0.1f, -1.05f - (i * 23 % 9) * 0.09f};
                pen.Circle(d, 0.03f, pen.Flat(Shade(c, 0.9f).WithAlpha(0.5f)));
            }
            break;
        case FacialHair::Beard:
        case FacialHair::BigBeard: {
            bool big = l.facialHair == FacialHair::BigBeard;
            pen.Sdf(
                [=](Vec2 p) {
                    float d = jawRegion(p, 0.12f);
                    // Lengthens the beard to y -3.05, which is why the painted area ends at -3.1
                    // for both kinds. The strands below are drawn for the big beard alone, as they
                    // start at -1.9 and run down to -2.6, past the chin.
                    if (big) d = sdf::Union(d, sdf::Ellipse(p, {0.8f, -2.0f}, {1.35f, 1.05f}));
                    return d;
                },
                {-0.8f, -3.1f}, {2.4f, 0.0f}, pen.Lit(c, 0.15f));
            if (big)
                for (int i = 0; i < 3; ++i)
                    pen.Capsule({0.3f + i * 0.45f, -1.9f}, {0.45f + i * 0.45f, -2.6f}, 0.04f,
                                pen.Flat(Shade(c, 0.7f)));
            // The mouth shows through: a skin-coloured gap, then the moustache.
            pen.Ellipse({1.2f, -1.05f}, {0.55f, 0.22f}, pen.Flat(Shade(l.skin, 0.9f)));
            pen.Oval({1.35f, -0.68f}, {0.68f, 0.2f}, -6, pen.St(c));
            break;
        }
        case FacialHair::Moustache:
        case FacialHair::Handlebar: {
            ShapeStyle st = pen.Lit(c, 0.15f);
            pen.Oval({1.55f, -0.66f}, {0.5f, 0.19f}, 8, st);
            pen.Oval({0.95f, -0.7f}, {0.42f, 0.17f}, -10, st);
            if (l.facialHair == FacialHair::Handlebar) {
                // The curled ends start inside the two ovals, so the same style makes them look
                // like one moustache. They bend down first and then up beside the mouth.
                pen.Horn({0.6f, -0.72f}, {0.1f, -0.85f}, {0.05f, -0.25f}, 0.26f, st);
                pen.Horn({1.95f, -0.62f}, {2.5f, -0.7f}, {2.45f, -0.15f}, 0.26f, st);
            }
            break;
        }
        case FacialHair::Goatee:
            pen.Oval({1.35f, -1.65f}, {0.32f, 0.4f}, 10, pen.Lit(c, 0.15f));
            pen.Oval({1.4f, -0.7f}, {0.55f, 0.13f}, 0, pen.Lit(c, 0.15f));
            break;
    }
}

void DrawPaint(Pen& pen, const BoxerLook& l) {
    // Paint belongs to the head base and lies under the eyes and mouth, which are painted later.
    // The white patch is centred on the mouth, so the lips land in its middle. The two diamonds
    // are centred on the eyes in x and show above and below them as points.
    if (l.Has(LookDetail::ClownPaint)) {
        pen.Ellipse({1.2f, -1.05f}, {0.8f, 0.55f}, pen.Flat(kWhite));
        pen.Poly({{1.35f, 1.05f}, {1.55f, 0.2f}, {1.35f, -0.45f}, {1.15f, 0.2f}}, pen.Flat(l.accentColor));
        pen.Poly({{0.45f, 1.0f}, {0.62f, 0.2f}, {0.45f, -0.45f}, {0.28f, 0.2f}}, pen.Flat(l.accentColor));
    }
    // Women get the blush without asking for the detail. Its alpha of 110 out of 255 lets the skin
    // show through, so one pink serves all skin colours.
    if (l.Has(LookDetail::Blush) || !l.male)
        pen.Ellipse({1.55f, -0.55f}, {0.32f, 0.2f}, pen.Flat(Color::RGB8(255, 110, 130, 110)));
    if (l.Has(LookDetail::Freckles))
        for (Vec2 p : {Vec2{1.3f, -0.35f}, Vec2{1.5f, -0.5f}, Vec2{1.72f, -0.42f}, Vec2{0.6f, -0.4f},
                       Vec2{0.4f, -0.55f}, Vec2{0.75f, -0.6f}})
            pen.Circle(p, 0.055f, pen.Flat(Shade(l.skin, 0.6f)));
    if (l.Has(LookDetail::TigerStripes)) {
        ShapeStyle s = pen.Flat(Shade(l.accentColor, 0.9f));
        for (int i = 0; i < 3; ++i) {
            pen.Poly({{-0.1f, 1.75f - i * 0.0f + 0.0f}, {0.4f + i * 0.4f, 1.5f - i * 0.1f}, {0.0f + i * 0.4f, 1.9f}}, s);
            pen.Poly({{0.2f, -0.45f - i * 0.22f}, {0.85f, -0.55f - i * 0.18f}, {0.2f, -0.62f - i * 0.22f}}, s);
        }
    }
    if (l.Has(LookDetail::WarPaint)) {
        ShapeStyle s = pen.Flat(l.accentColor);
        pen.Capsule({0.2f, -0.4f}, {0.85f, -0.45f}, 0.08f, s);
        pen.Capsule({0.25f, -0.65f}, {0.8f, -0.7f}, 0.08f, s);
        pen.Capsule({1.3f, 1.0f}, {1.3f, 1.6f}, 0.08f, s);
    }
    if (l.Has(LookDetail::Bolt))
        pen.Poly({{1.55f, 1.35f}, {1.05f, 0.45f}, {1.35f, 0.42f}, {1.0f, -0.55f}, {1.75f, 0.6f}, {1.42f, 0.62f},
                  {1.8f, 1.35f}},
                 pen.St(l.accentColor, 0.05f));
    if (l.Has(LookDetail::Wrinkles)) {
        ShapeStyle s = pen.Flat(Shade(l.skin, 0.72f));
        pen.Capsule({0.2f, 1.25f}, {1.3f, 1.35f}, 0.04f, s);
        pen.Capsule({0.35f, 1.45f}, {1.2f, 1.53f}, 0.035f, s);
        pen.Capsule({1.75f, 0.05f}, {1.95f, -0.1f}, 0.03f, s);
        pen.Capsule({0.75f, -0.45f}, {0.95f, -0.75f}, 0.035f, s);
    }
}

// Adds scars, dressings and eyewear on top of the finished expression. DrawHeadFace calls it after
// the eyes, brows and mouth, so lenses cover the eyes, and before the headgear, so a hat can lie
// over straps and bandages.
void DrawMarks(Pen& pen, const BoxerLook& l, Face f) {
    if (l.Has(LookDetail::Scar)) {
        ShapeStyle s = pen.Flat(Color::RGB8(190, 80, 90));
        pen.Capsule({1.75f, 1.2f}, {1.3f, -0.25f}, 0.055f, s);
        for (int i = 0; i < 3; ++i) {
            // The cross strokes step down along the scar: 1.68, 0.95, then 1.52, 0.47, then 1.36,
            // -0.01. The step of 0.16 to 0.48 is close to the slope of the line above, so changing
            // the ends of the scar means changing these numbers too.
            Vec2 m{1.68f - i * 0.16f, 0.95f - i * 0.48f};
            pen.Capsule(m + Vec2{-0.13f, 0.0f}, m + Vec2{0.13f, 0.05f}, 0.035f, s);
        }
    }
    if (l.Has(LookDetail::Stitches)) {
        ShapeStyle s = pen.Flat(kInk);
        pen.Capsule({-0.6f, 1.55f}, {0.9f, 1.8f}, 0.04f, s);
        for (int i = 0; i < 5; ++i) {
            // Steps of 0.32 along and 0.05 up follow the seam, which climbs 0.25 over a length of
            // 1.5.
            Vec2 m{-0.45f + i * 0.32f, 1.58f + i * 0.05f};
            pen.Capsule(m + Vec2{0, -0.14f}, m + Vec2{0.02f, 0.14f}, 0.035f, s);
        }
    }
    if (l.Has(LookDetail::Bandage)) {
        ShapeStyle s = pen.St(Color::RGB8(250, 225, 190), 0.04f);
        pen.Oval({0.4f, 1.2f}, {0.45f, 0.14f}, 35, s);
        pen.Oval({0.4f, 1.2f}, {0.45f, 0.14f}, -35, s);
    }
    if (l.Has(LookDetail::Sunglasses)) {
        ShapeStyle lens = pen.St(Color::RGB8(30, 30, 45));
        lens.gradient = GradientKind::Vertical;
        lens.fill2 = l.accentColor;
        lens.gloss = 0.7f;
        // A hit makes the glasses slip down by 0.25, so the squeezed eyes peep out over the
        // lenses. The drop has to be added to both lenses, the bridge and the arm, or they would
        // come apart.
        float drop = f == Face::Kicked ? -0.25f : 0.0f;
        pen.Capsule({-0.3f, 0.45f + drop}, {0.15f, 0.42f + drop}, 0.07f, pen.Flat(kInk));
        pen.Box({0.45f, 0.25f + drop}, {0.78f, 0.56f}, 0.22f, lens);
        pen.Box({1.4f, 0.25f + drop}, {0.82f, 0.58f}, 0.22f, lens);
        pen.Capsule({0.8f, 0.38f + drop}, {1.0f, 0.38f + drop}, 0.06f, pen.Flat(kInk));
    }
    if (l.Has(LookDetail::Glasses)) {
        ShapeStyle g = pen.St(Color(1, 1, 1, 0.22f), 0.09f);
        g.outlineColor = Shade(l.accentColor, 0.6f);
        pen.Capsule({-0.3f, 0.42f}, {0.1f, 0.35f}, 0.05f, pen.Flat(g.outlineColor));
        pen.Circle({0.45f, 0.2f}, 0.42f, g);
        pen.Circle({1.38f, 0.2f}, 0.45f, g);
        pen.Capsule({0.85f, 0.28f}, {0.95f, 0.28f}, 0.06f, pen.Flat(g.outlineColor));
    }
    if (l.Has(LookDetail::Monocle)) {
        ShapeStyle g = pen.St(Color(1, 1, 1, 0.25f), 0.08f);
        g.outlineColor = kGold;
        pen.Circle({1.35f, 0.2f}, 0.5f, g);
        pen.Capsule({1.1f, -0.25f}, {0.5f, -1.6f}, 0.03f, pen.Flat(kGold));
    }
    if (l.Has(LookDetail::Eyepatch)) {
        pen.Capsule({-1.9f, 1.1f}, {2.1f, 0.75f}, 0.07f, pen.Flat(kInk));
        pen.Ellipse({1.35f, 0.22f}, {0.42f, 0.46f}, pen.St(Color::RGB8(30, 28, 34)));
    }
    if (l.Has(LookDetail::Flower)) {
        Vec2 c{-1.0f, 1.9f};
        // Five petals stand 72 degrees apart on a circle of radius 0.3. With a radius of 0.28 they
        // overlap, and the golden centre goes on last to cover the place where they meet.
        for (int i = 0; i < 5; ++i) {
            float a = i * 72.0f * kDeg2Rad;
            pen.Circle(c + Vec2{std::cos(a) * 0.3f, std::sin(a) * 0.3f}, 0.28f, pen.St(l.accentColor, 0.05f));
        }
        pen.Circle(c, 0.2f, pen.St(kGold, 0.05f));
    }
}

// A face mask that covers the head and leaves the eyes (and the mouth for a wrestler's mask).
void DrawMask(Pen& pen, const BoxerLook& l) {
    Color m = l.headgearColor;
    if (l.headgear == Headgear::LuchaMask) {
        // Adding 0.01 keeps the mask a hair inside the head, while the hood in the other branch
        // subtracts 0.06 and so lies outside it like thicker cloth. The mask replaces the front
        // hair and the face paint, see DrawHeadBase.
        pen.Sdf([l](Vec2 p) { return HeadSdf(p, l) + 0.01f; }, {-2.1f, -2.2f}, {2.2f, 2.1f}, pen.Lit(m, 0.25f));
        // Flames around the eyes and a stripe over the crown.
        ShapeStyle a = pen.St(l.accentColor, 0.05f);
        pen.Ellipse({0.45f, 0.25f}, {0.5f, 0.6f}, a);
        pen.Ellipse({1.35f, 0.25f}, {0.55f, 0.62f}, a);
        pen.Poly({{0.9f, 1.95f}, {1.25f, 1.25f}, {0.9f, 0.85f}, {0.55f, 1.25f}}, pen.St(l.accentColor, 0.05f));
        pen.Sdf([l](Vec2 p) {
                // Taking the absolute value of a circle's distance and subtracting 0.14 turns the
                // disc into a ring 0.28 wide. The intersection with the head leaves the arc that
                // crosses the crown.
                return sdf::Inter(HeadSdf(p, l) + 0.01f, std::fabs(sdf::Circle(p, {0.2f, -0.4f}, 2.25f)) - 0.14f);
            },
            {-2.1f, -0.5f}, {1.5f, 2.1f}, pen.Flat(l.accentColor));
        pen.Ellipse({1.2f, -1.05f}, {0.6f, 0.38f}, pen.St(l.skin, 0.05f));
        // Laces at the back.
        for (int i = 0; i < 3; ++i)
            pen.Capsule({-1.95f, 0.4f - i * 0.35f}, {-1.6f, 0.25f - i * 0.35f}, 0.04f, pen.Flat(kWhite));
    } else if (l.headgear == Headgear::NinjaHood) {
        pen.Sdf([l](Vec2 p) { return HeadSdf(p, l) - 0.06f; }, {-2.2f, -2.3f}, {2.3f, 2.2f}, pen.Lit(m, 0.2f));
        // The slit is a box of skin painted over the hood at eye level, and the eyes go onto it
        // later. The band at y 0.95 is painted after it and frames it from above. The face below
        // stays covered, so DrawHeadBase and DrawHeadFace leave out nose, beard and mouth for this
        // hood.
        pen.Box({1.0f, 0.25f}, {2.4f, 0.95f}, 0.45f, pen.St(l.skin));
        // Knot tails behind.
        pen.Horn({-1.9f, 0.6f}, {-2.8f, 0.9f}, {-3.0f, 0.0f}, 0.45f, pen.Lit(m, 0.2f));
        pen.Horn({-1.9f, 0.4f}, {-2.6f, -0.1f}, {-2.9f, -0.9f}, 0.4f, pen.Lit(m, 0.2f));
        pen.Box({1.0f, 0.95f}, {2.6f, 0.25f}, 0.1f, pen.St(l.accentColor, 0.05f));
    }
}

// Paints hats over the finished face, so brims can cover the brows and a helmet's glass the whole
// head. The two masks have an empty case here because DrawMask has already painted them under the
// eyes. Some hats, such as the pirate's, the chef's and the top hat, bring their own colours and
// ignore headgearColor.
void DrawHeadgear(Pen& pen, const BoxerLook& l) {
    Color c = l.headgearColor;
    Color a = l.accentColor;
    ShapeStyle st = pen.Lit(c, 0.25f);
    // Makes the shell of a round hat: the part of a circle around the skull that lies above the
    // line from back to front. The inner lambda has to copy r, back and front, since it is used
    // after this call has returned and they are gone. Give the back point first; swapped points
    // would keep the lower part.
    auto dome = [](float r, Vec2 back, Vec2 front) {
        return [=](Vec2 p) { return sdf::Inter(sdf::Circle(p, {0, 0}, r), sdf::Side(p, back, front)); };
    };
    switch (l.headgear) {
        case Headgear::None:
        case Headgear::LuchaMask:
        case Headgear::NinjaHood: break;
        case Headgear::Headband:
            pen.Sdf([](Vec2 p) {
                    // A band is the area above one line and not above a second, parallel one 0.5
                    // higher. The Nemes, the Viking helmet and the beanie build their rims the
                    // same way, on a circle slightly larger than the hat.
                    return sdf::Inter(sdf::Circle(p, {0, 0}, 2.1f),
                                      sdf::Inter(sdf::Side(p, {-2.5f, 0.85f}, {2.5f, 1.05f}),
                                                 -sdf::Side(p, {-2.5f, 1.35f}, {2.5f, 1.55f})));
                },
                {-2.2f, 0.6f}, {2.2f, 1.8f}, st);
            pen.Horn({-1.85f, 1.15f}, {-2.6f, 1.5f}, {-3.0f, 0.8f}, 0.38f, st);
            pen.Horn({-1.85f, 1.05f}, {-2.4f, 0.6f}, {-2.7f, -0.1f}, 0.34f, st);
            pen.Circle({1.2f, 1.35f}, 0.16f, pen.St(a, 0.04f));
            break;
        case Headgear::Headguard: {
            pen.Sdf([](Vec2 p) {
                    float top = sdf::Inter(sdf::Circle(p, {0, 0}, 2.2f), sdf::Side(p, {-2.4f, 0.2f}, {2.4f, 1.2f}));
                    // The max of two distances is their intersection: behind x 0.15 and above y
                    // -1. Together with the piece over the brow and the cheek pad this leaves the
                    // front of the face open.
                    float side = sdf::Inter(sdf::Circle(p, {0, 0}, 2.2f), std::max(p.x - 0.15f, -1.0f - p.y));
                    float cheek = sdf::Ellipse(p, {-0.3f, -0.45f}, {0.8f, 1.15f});
                    return sdf::Union(top, sdf::Union(side, cheek));
                },
                {-2.3f, -2.2f}, {2.3f, 2.3f}, st);
            pen.Capsule({-1.5f, 1.65f}, {1.2f, 1.85f}, 0.12f, pen.Flat(a));
            pen.Circle({-0.55f, -0.1f}, 0.28f, pen.St(Shade(c, 0.6f), 0.05f));
            pen.Capsule({-0.1f, -1.6f}, {0.9f, -2.0f}, 0.1f, pen.St(Shade(c, 0.8f), 0.04f));
            break;
        }
        case Headgear::Cap:
        case Headgear::CapBack:
        case Headgear::ArmyCap:
        case Headgear::CaptainHat: {
            // Four hats share this case. The army cap and the captain's hat are built from a box
            // and leave through the break inside the if; the two caps go on to the dome, where
            // backward decides on which side the peak sits.
            bool backward = l.headgear == Headgear::CapBack;
            if (l.headgear == Headgear::ArmyCap || l.headgear == Headgear::CaptainHat) {
                bool captain = l.headgear == Headgear::CaptainHat;
                pen.Sdf([captain](Vec2 p) {
                        float body = sdf::Box(p, {-0.1f, 1.75f}, {1.75f, 0.6f}, 0.2f);
                        if (captain) body = sdf::Union(body, sdf::Ellipse(p, {-0.1f, 2.35f}, {2.1f, 0.45f}));
                        return body;
                    },
                    {-2.3f, 1.0f}, {2.1f, 2.9f}, st);
                pen.Box({-0.1f, 1.3f}, {3.5f, 0.3f}, 0.1f, pen.Lit(captain ? Color::RGB8(30, 30, 40) : Shade(c, 0.8f)));
                pen.Poly({{0.9f, 1.35f}, {2.7f, 1.05f}, {2.6f, 0.85f}, {0.9f, 1.1f}}, pen.Lit(Shade(c, captain ? 0.2f : 0.8f)));
                if (captain) pen.Capsule({-0.2f, 1.58f}, {1.4f, 1.58f}, 0.07f, pen.Flat(kGold));
                pen.Star({0.95f, 1.95f}, 0.3f, 0.13f, 0, pen.St(a, 0.04f));
                break;
            }
            pen.Sdf(dome(2.18f, {-2.4f, 0.5f}, {2.4f, 1.2f}), {-2.3f, 0.4f}, {2.3f, 2.3f}, st);
            if (backward)
                pen.Poly({{-1.0f, 0.85f}, {-2.9f, 0.35f}, {-2.9f, 0.6f}, {-1.0f, 1.2f}}, pen.Lit(Shade(c, 0.8f)));
            else
                pen.Poly({{1.0f, 1.28f}, {3.0f, 0.95f}, {2.95f, 0.72f}, {0.9f, 1.0f}}, pen.Lit(Shade(c, 0.8f)));
            pen.Circle({-0.1f, 2.15f}, 0.17f, pen.St(a, 0.04f));
            pen.Circle({0.7f, 1.7f}, 0.3f, pen.St(a, 0.04f));
            break;
        }
        case Headgear::Bandana:
            pen.Sdf(dome(2.14f, {-2.4f, 0.4f}, {2.4f, 1.15f}), {-2.3f, 0.3f}, {2.3f, 2.3f}, st);
            for (Vec2 d : {Vec2{-1.0f, 1.6f}, Vec2{0.1f, 1.75f}, Vec2{0.9f, 1.55f}, Vec2{-0.4f, 1.1f}, Vec2{-1.5f, 0.9f}})
                pen.Circle(d, 0.12f, pen.Flat(a));
            pen.Horn({-1.9f, 0.7f}, {-2.5f, 0.6f}, {-2.9f, -0.2f}, 0.5f, st);
            pen.Horn({-1.9f, 0.6f}, {-2.3f, 0.1f}, {-2.3f, -0.7f}, 0.45f, st);
            break;
        case Headgear::Crown:
        case Headgear::Tiara: {
            bool tiara = l.headgear == Headgear::Tiara;
            float h = tiara ? 0.55f : 1.2f;
            float base = 1.45f;
            ShapeStyle g = pen.Lit(kGold, 0.35f);
            g.gloss = 0.5f;
            std::vector<Vec2> pts{{-1.4f, base - 0.3f}, {1.4f, base + 0.1f}};
            // Goes once round the outline: the two lower corners from back to front, then the
            // points from front to back, with a notch after each but the last. At i = 4, x is 1.4
            // and tilt 0.28, so the tip of a crown stands at 1.45 + 0.28 + 1.2 = 2.93 and the
            // notch beside it at 1.98. The tilt makes the top rise toward the front, like the
            // lower edge.
            for (int i = 4; i >= 0; --i) {
                float x = -1.4f + i * 0.7f;
                float tilt = 0.1f * (x + 1.4f);
                pts.push_back({x + 0.0f, base + tilt + h});
                if (i > 0) pts.push_back({x - 0.35f, base + tilt - 0.35f + h * 0.5f});
            }
            pen.Poly(pts, g);
            for (int i = 0; i < 3; ++i)
                pen.Circle({-0.7f + i * 0.7f, base + 0.25f + 0.07f * i}, 0.14f, pen.St(i == 1 ? a : Color::RGB8(60, 200, 255), 0.04f));
            break;
        }
        case Headgear::Nemes: {
            auto shape = [](Vec2 p) {
                float hood = sdf::Inter(sdf::Circle(p, {-0.1f, 0.1f}, 2.25f), sdf::Side(p, {-2.6f, -0.2f}, {2.4f, 1.25f}));
                float lappet = sdf::Box(p, {-1.6f, -1.4f}, {0.7f, 1.4f}, 0.3f);
                return sdf::Union(hood, lappet);
            };
            pen.Sdf(shape, {-2.5f, -2.9f}, {2.3f, 2.5f}, pen.Lit(c, 0.3f));
            pen.Sdf([shape](Vec2 p) {
                    // Makes bands 0.2 high, one every 0.5. At y -1.75 the remainder of 8.25 is
                    // 0.25 and the result -0.1, inside a band; at y -2.0 it is 0 and the result
                    // 0.15, outside. Adding 10 keeps the argument of fmod positive down to the
                    // lowest point at -2.9, since fmod of a negative number would be negative and
                    // break the pattern. The 0.06 below leaves a border without stripes.
                    float s = std::fabs(std::fmod(p.y + 10.0f, 0.5f) - 0.25f) - 0.1f;
                    return sdf::Inter(shape(p) + 0.06f, s);
                },
                {-2.5f, -2.9f}, {2.3f, 2.5f}, pen.Flat(a));
            pen.Sdf([](Vec2 p) {
                    return sdf::Inter(sdf::Circle(p, {-0.1f, 0.1f}, 2.3f),
                                      sdf::Inter(sdf::Side(p, {-2.6f, -0.2f}, {2.4f, 1.25f}),
                                                 -sdf::Side(p, {-2.6f, 0.15f}, {2.4f, 1.6f})));
                },
                {-2.5f, -0.5f}, {2.4f, 2.0f}, pen.Lit(kGold, 0.3f));
            pen.Horn({1.45f, 1.55f}, {1.8f, 2.1f}, {1.5f, 2.5f}, 0.3f, pen.Lit(kGold, 0.3f));
            break;
        }
        case Headgear::VikingHelmet: {
            // The horns are painted first, so that the helmet covers their roots and they seem to
            // grow out from behind it.
            ShapeStyle horn = pen.Lit(Color::RGB8(245, 235, 205), 0.2f);
            pen.Horn({-1.2f, 1.6f}, {-2.7f, 1.9f}, {-2.6f, 3.4f}, 0.75f, horn);
            pen.Horn({1.1f, 1.7f}, {2.6f, 2.0f}, {2.5f, 3.5f}, 0.75f, horn);
            ShapeStyle m = pen.Lit(kMetal, 0.35f);
            m.gloss = 0.6f;
            pen.Sdf(dome(2.2f, {-2.4f, 0.55f}, {2.4f, 1.1f}), {-2.3f, 0.4f}, {2.3f, 2.3f}, m);
            pen.Sdf([](Vec2 p) {
                    return sdf::Inter(sdf::Circle(p, {0, 0}, 2.25f),
                                      sdf::Inter(sdf::Side(p, {-2.4f, 0.55f}, {2.4f, 1.1f}),
                                                 -sdf::Side(p, {-2.4f, 0.95f}, {2.4f, 1.5f})));
                },
                {-2.3f, 0.3f}, {2.3f, 1.9f}, pen.Lit(Color::RGB8(190, 140, 60), 0.3f));
            pen.Box({1.35f, 0.6f}, {0.28f, 1.0f}, 0.1f, pen.Lit(kMetal, 0.3f));
            // The rivets climb 0.11 per unit toward the front, nearly the slope of the rim, which
            // rises 0.55 over 4.8. They sit just above it.
            for (float x : {-1.5f, -0.5f, 0.5f})
                pen.Circle({x, 1.05f + 0.11f * (x + 2.4f)}, 0.09f, pen.Flat(Shade(kMetal, 0.6f)));
            break;
        }
        case Headgear::ChefHat: {
            ShapeStyle w = pen.Lit(kWhite, 0.0f);
            w.fill = kWhite;
            w.fill2 = Color::RGB8(225, 228, 235);
            pen.Sdf([](Vec2 p) {
                    float puff = sdf::Union(sdf::Circle(p, {-1.0f, 2.9f}, 0.9f),
                                            sdf::Union(sdf::Circle(p, {0.1f, 3.3f}, 1.0f), sdf::Circle(p, {1.1f, 2.85f}, 0.85f)));
                    return sdf::Union(puff, sdf::Box(p, {0.0f, 2.1f}, {1.55f, 0.7f}, 0.2f));
                },
                {-2.0f, 1.3f}, {2.1f, 4.0f}, w);
            pen.Box({0.0f, 1.65f}, {3.2f, 0.5f}, 0.2f, pen.St(Color::RGB8(240, 242, 248)));
            break;
        }
        case Headgear::PirateHat: {
            ShapeStyle hat = pen.Lit(Color::RGB8(30, 28, 36), 0.15f);
            hat.outlineColor = kGold;
            hat.outline = pen.L(0.1f);
            pen.Sdf([](Vec2 p) {
                    float crown = sdf::Ellipse(p, {0.0f, 2.2f}, {1.7f, 1.1f});
                    // The last term keeps what lies above a V: y 1.2 in the middle, 1.55 at a
                    // distance of 1 and 1.9 at 2. It gives the brim its turned-up corners and
                    // leaves the forehead free. Crown and brim share one distance, so the golden
                    // edge runs round the whole hat.
                    float brim = sdf::Inter(sdf::Ellipse(p, {0.0f, 1.5f}, {2.9f, 1.2f}), 1.2f - p.y + 0.35f * std::fabs(p.x));
                    return sdf::Union(crown, brim);
                },
                {-3.0f, 0.9f}, {3.0f, 3.4f}, hat);
            pen.Circle({0.1f, 2.1f}, 0.38f, pen.St(kWhite, 0.05f));
            pen.Circle({-0.02f, 2.15f}, 0.08f, pen.Flat(kInk));
            pen.Circle({0.22f, 2.15f}, 0.08f, pen.Flat(kInk));
            pen.Capsule({-0.35f, 1.6f}, {0.55f, 1.85f}, 0.06f, pen.Flat(kWhite));
            pen.Capsule({-0.35f, 1.85f}, {0.55f, 1.6f}, 0.06f, pen.Flat(kWhite));
            break;
        }
        case Headgear::SpaceHelmet: {
            // With an alpha of 0.18 the glass just tints the face that is already painted beneath
            // it. The collar follows after the glass, so that it covers the lower edge of the
            // circle.
            ShapeStyle glass = pen.St(Color(0.7f, 0.9f, 1.0f, 0.18f), 0.12f);
            glass.outlineColor = Color::RGB8(230, 235, 245);
            pen.Circle({0.2f, 0.25f}, 2.75f, glass);
            pen.Oval({-0.9f, 1.6f}, {0.7f, 0.28f}, 35, pen.Flat(Color(1, 1, 1, 0.6f)));
            pen.Box({0.1f, -2.55f}, {4.2f, 0.6f}, 0.3f, pen.Lit(Color::RGB8(235, 238, 245), 0.1f));
            pen.Capsule({1.6f, 2.7f}, {2.1f, 3.5f}, 0.06f, pen.Flat(kMetal));
            pen.Circle({2.15f, 3.55f}, 0.2f, pen.St(a, 0.04f));
            break;
        }
        case Headgear::Beanie:
            pen.Sdf(dome(2.2f, {-2.4f, 0.55f}, {2.4f, 1.15f}), {-2.3f, 0.4f}, {2.3f, 2.4f}, st);
            pen.Sdf([](Vec2 p) {
                    return sdf::Inter(sdf::Circle(p, {0, 0}, 2.3f),
                                      sdf::Inter(sdf::Side(p, {-2.4f, 0.55f}, {2.4f, 1.15f}),
                                                 -sdf::Side(p, {-2.4f, 1.0f}, {2.4f, 1.6f})));
                },
                {-2.4f, 0.3f}, {2.4f, 2.0f}, pen.Lit(a, 0.2f));
            for (int i = 0; i < 6; ++i)
                pen.Capsule({-1.4f + i * 0.55f, 1.55f + i * 0.07f}, {-1.4f + i * 0.55f, 2.1f + i * 0.02f}, 0.03f,
                            pen.Flat(Shade(c, 0.75f)));
            pen.Circle({-0.2f, 2.35f}, 0.5f, pen.Lit(a, 0.3f));
            break;
        case Headgear::CowboyHat: {
            pen.Sdf([](Vec2 p) {
                    float crown = sdf::Box(p, {0.0f, 2.3f}, {1.3f, 0.9f}, 0.5f);
                    // Cuts a dent into the top of the crown. The brim further down uses the same
                    // trick on a larger scale: a wide ellipse loses the part covered by another
                    // one 0.4 higher, and the crescent that remains has raised ends.
                    crown = sdf::Minus(crown, sdf::Ellipse(p, {0.0f, 3.3f}, {0.35f, 0.3f}));
                    return crown;
                },
                {-1.5f, 1.3f}, {1.5f, 3.3f}, st);
            pen.Box({0.0f, 1.7f}, {2.6f, 0.3f}, 0.05f, pen.Flat(a));
            pen.Sdf([](Vec2 p) {
                    return sdf::Inter(sdf::Ellipse(p, {0.0f, 1.7f}, {3.0f, 0.7f}),
                                      -sdf::Ellipse(p, {0.0f, 2.1f}, {2.4f, 0.6f}));
                },
                {-3.1f, 0.9f}, {3.1f, 2.5f}, pen.Lit(Shade(c, 0.9f), 0.2f));
            break;
        }
        case Headgear::TopHat: {
            ShapeStyle hat = pen.Lit(Color::RGB8(30, 28, 36), 0.2f);
            hat.gloss = 0.5f;
            pen.Box({-0.1f, 2.7f}, {2.5f, 2.4f}, 0.15f, hat);
            pen.Box({-0.1f, 1.85f}, {2.5f, 0.45f}, 0.05f, pen.St(a));
            pen.Ellipse({-0.1f, 1.5f}, {2.4f, 0.32f}, hat);
            break;
        }
        case Headgear::Horns: {
            ShapeStyle horn = pen.Lit(Color::RGB8(245, 235, 205), 0.2f);
            pen.Horn({-1.0f, 1.5f}, {-2.4f, 1.7f}, {-2.6f, 3.1f}, 0.8f, horn);
            pen.Horn({0.9f, 1.6f}, {2.3f, 1.8f}, {2.6f, 3.2f}, 0.8f, horn);
            break;
        }
        case Headgear::Antenna:
            pen.Capsule({-0.3f, 1.9f}, {-0.3f, 3.1f}, 0.08f, pen.St(kMetal, 0.05f));
            pen.Circle({-0.3f, 3.2f}, 0.3f, pen.Lit(a, 0.4f));
            pen.Box({-0.3f, 1.9f}, {0.8f, 0.3f}, 0.1f, pen.Lit(kMetal, 0.3f));
            break;
    }
}

void DrawEffects(Pen& pen, Face f) {
    if (f == Face::Kicked) {
        std::vector<Vec2> burst;
        // Sixteen corners, 22.5 degrees apart, alternate between radius 0.62 and 0.28 and make a
        // star with eight points. It is centred in front of the mouth, at 2.45, -0.75, and reaches
        // x 3.07, just inside the head canvas, which ends 3.2 units from the origin.
        for (int i = 0; i < 16; ++i) {
            float a = i * 22.5f * kDeg2Rad;
            float r = i % 2 ? 0.28f : 0.62f;
            burst.push_back({2.45f + std::cos(a) * r, -0.75f + std::sin(a) * r});
        }
        pen.Poly(burst, pen.St(Color::RGB8(255, 245, 200), 0.05f));
        ShapeStyle s = pen.St(kStar, 0.06f);
        pen.Star({-1.9f, 2.6f}, 0.45f, 0.2f, 10, s);
        pen.Star({0.4f, 3.3f}, 0.35f, 0.16f, -8, s);
        pen.Star({2.4f, 2.5f}, 0.4f, 0.18f, 20, s);
        ShapeStyle d = pen.St(kSweat, 0.05f);
        pen.Sdf([](Vec2 p) {
                float c = sdf::Circle(p, {2.55f, 1.0f}, 0.22f);
                float t = sdf::Inter(sdf::Side(p, {2.33f, 1.0f}, {2.55f, 1.55f}), sdf::Side(p, {2.55f, 1.55f}, {2.77f, 1.0f}));
                return sdf::Union(c, sdf::Inter(t, 1.0f - p.y));
            },
            {2.2f, 0.7f}, {2.9f, 1.6f}, d);
    }
    if (f == Face::Dead) {
        ShapeStyle s = pen.St(kStar, 0.05f);
        // Three stars circle over the knocked-out head at 20, 140 and 260 degrees. The ring is 1.4
        // wide but 0.35 high, so it looks like a circle seen from the side. The last argument but
        // one turns them by 0, 15 and 30 degrees to avoid a row of equal stars.
        for (int i = 0; i < 3; ++i) {
            float a = (i * 120.0f + 20.0f) * kDeg2Rad;
            pen.Star({std::cos(a) * 1.4f, 2.55f + std::sin(a) * 0.35f}, 0.3f, 0.13f, i * 15.0f, s);
        }
    }
}

// The parts of the head that every face shares: hair, skull, ear, beard and nose.
void DrawHeadBase(Pen& pen, const BoxerLook& l) {
    // Nothing here may depend on the expression: Bake paints this half once and copies it under
    // the four faces, and the function gets no Face for that reason. A feature that has to change
    // with a blow belongs in DrawHeadFace. The line width is set in both halves, because Bake
    // gives each half a pen of its own.
    pen.line = 0.075f;
    // The hair behind the head comes first, so the skull covers it. The hood and the Nemes enclose
    // the hair and show none.
    if (l.headgear != Headgear::NinjaHood && l.headgear != Headgear::Nemes) DrawHairBack(pen, l);
    ShapeStyle skin = pen.Lit(l.skin, l.dummy ? 0.1f : 0.18f);
    pen.Sdf([l](Vec2 p) { return HeadSdf(p, l); }, {-2.1f, -2.2f}, {2.2f, 2.1f}, skin);
    if (l.dummy) {
        ShapeStyle seam = pen.Flat(Shade(l.skin, 0.6f));
        pen.Capsule({-1.3f, 1.5f}, {1.4f, 1.4f}, 0.04f, seam);
        for (int i = 0; i < 8; ++i)
            pen.Capsule({-1.2f + i * 0.34f, 1.32f}, {-1.15f + i * 0.34f, 1.62f}, 0.035f, seam);
        pen.Circle({0.9f, -0.1f}, 0.9f, pen.Flat(Color::RGB8(220, 50, 50, 200)));
        pen.Circle({0.9f, -0.1f}, 0.6f, pen.Flat(Color::RGB8(250, 240, 220, 220)));
        pen.Circle({0.9f, -0.1f}, 0.3f, pen.Flat(Color::RGB8(220, 50, 50, 220)));
    }
    // Shade under the jaw.
    pen.Sdf([l](Vec2 p) { return sdf::Inter(HeadSdf(p, l), sdf::Circle(p, {0.5f, -2.7f}, 1.3f)); }, {-1.0f, -2.2f},
            {2.2f, -1.2f}, pen.Flat(Shade(l.skin, 0.85f).WithAlpha(0.6f)));
    if (l.headgear == Headgear::LuchaMask || l.headgear == Headgear::NinjaHood) {
        DrawMask(pen, l);
    } else {
        if (l.headgear != Headgear::Nemes && !l.dummy) DrawHairFront(pen, l);
        DrawPaint(pen, l);
    }
    // The ear follows the hair, which would otherwise cover it. Masks lie over the ear, and the
    // dummy has none.
    if (l.headgear != Headgear::NinjaHood && l.headgear != Headgear::LuchaMask && !l.dummy) DrawEar(pen, l);
    if (l.headgear != Headgear::NinjaHood) {
        DrawFacialHair(pen, l);
        DrawNose(pen, l);
    }
}

// The expression: eyes, brows, mouth and what sits on them.
void DrawHeadFace(Pen& pen, const BoxerLook& l, Face f) {
    pen.line = 0.075f;
    // Runs before the eyes and mouth so that they lie on top of the swelling. The dummy, a visor
    // and the ninja's hood have no visible cheek to swell.
    if (f == Face::Kicked && !l.dummy && !l.Has(LookDetail::Visor) && l.headgear != Headgear::NinjaHood) {
        // The blow pushes the cheek up and back.
        bool beard = l.facialHair == FacialHair::Beard || l.facialHair == FacialHair::BigBeard;
        // The swelling takes the colour of what covers the cheek: a full beard first, then the
        // wrestler's mask, otherwise the skin. The red spot is left out on a beard.
        Color cheek = beard ? l.facialHairColor : (l.headgear == Headgear::LuchaMask ? l.headgearColor : l.skin);
        pen.Oval({1.4f, -0.78f}, {0.5f, 0.36f}, 20, pen.Lit(cheek, 0.2f));
        if (!beard) pen.Ellipse({1.45f, -0.76f}, {0.26f, 0.17f}, pen.Flat(Color::RGB8(235, 70, 90, 130)));
    }
    // The order gives the layers: eyes, brows and mouth, then marks and eyewear, then hats, and
    // last the stars and the burst, which no hat may hide.
    DrawEyes(pen, l, f);
    DrawBrows(pen, l, f);
    if (l.headgear != Headgear::NinjaHood) DrawMouth(pen, l, f);
    DrawMarks(pen, l, f);
    DrawHeadgear(pen, l);
    DrawEffects(pen, f);
}

// The whole head, centred at the origin of the pen.
void DrawHead(Pen& pen, const BoxerLook& l, Face f) {
    // The icons take this way, with both halves painted in one go. Bake paints the same two halves
    // separately for the heads used in the fight, so a step added here alone would be missing
    // there.
    DrawHeadBase(pen, l);
    DrawHeadFace(pen, l, f);
}

// ---------------------------------------------------------------- body parts

Color TopColor(const BoxerLook& l) { return l.top == Top::Bare ? l.skin : l.topColor; }

// The print on the shorts, inside region (a distance in units).
float PatternSdf(ShortsPattern k, Vec2 p) {
    // Distance to a print that repeats over the plane, negative where there is ink. Callers
    // intersect it with the shape of the cloth. With no pattern the distance is huge everywhere
    // and nothing is painted.
    switch (k) {
        case ShortsPattern::None: return 1e9f;
        case ShortsPattern::Dots: {
            // Dots of radius 0.13 in cells of 0.6, with odd rows shifted by half a cell. The test
            // works below zero as well, since -1 % 2 is -1, which counts as true. For the point
            // 0.35, -0.2 the row is -1, x becomes 0.65 and the cell's centre 0.9, -0.3; the offset
            // of -0.25, 0.1 is 0.27 long, so the point lies outside the dot.
            float row = std::floor(p.y / 0.6f);
            float x = p.x + (static_cast<int>(row) % 2 ? 0.3f : 0.0f);
            Vec2 q{x - (std::floor(x / 0.6f) + 0.5f) * 0.6f, p.y - (row + 0.5f) * 0.6f};
            return q.Length() - 0.13f;
        }
        case ShortsPattern::Stars: {
            Vec2 q{p.x - (std::floor(p.x / 0.9f) + 0.5f) * 0.9f, p.y - (std::floor(p.y / 0.9f) + 0.5f) * 0.9f};
            float ax = std::fabs(q.x), ay = std::fabs(q.y);
            // Square roots bend the sides inward and give a star with four points. Ink is where
            // the roots of ax and ay add up to less than 0.447: along an axis that reaches out to
            // 0.2, on the diagonal to 0.05 in each direction.
            return (std::sqrt(ax) + std::sqrt(ay)) * (std::sqrt(ax) + std::sqrt(ay)) * 0.5f - 0.1f;
        }
        case ShortsPattern::Flames: {
            // Everything below a wavy edge is flame. The two sines keep the edge between about
            // -2.25 and -1.4, which suits the torso's shorts; DrawLeg shifts its points to bring
            // the same edge onto the leg.
            float edge = -2.05f + 0.45f * std::fabs(std::sin(p.x * 2.6f)) + 0.2f * std::sin(p.x * 6.1f);
            return p.y - edge;
        }
        case ShortsPattern::Stripes: return std::fabs(p.y - (std::floor(p.y / 0.55f) + 0.5f) * 0.55f) - 0.12f;
        case ShortsPattern::Checks: {
            const float c = 0.45f;
            float fx = p.x / c, fy = p.y / c;
            // A field of 0.45 is inked when its column and row add up to an even number. The value
            // is the distance to the nearest field edge, negative in inked fields: the point 0.1,
            // 0.1 lies in field 0, 0 and gives -0.1, while 0.55, 0.1 lies in field 1, 0 and gives
            // 0.1.
            bool on = (static_cast<int>(std::floor(fx)) + static_cast<int>(std::floor(fy))) % 2 == 0;
            float dx = std::fabs(fx - std::round(fx)), dy = std::fabs(fy - std::round(fy));
            float d = std::min(dx, dy) * c;
            return on ? -d : d;
        }
    }
    return 1e9f;
}

// Paints the trunk from the skin outward: neck, chest, body details, top, chain, shorts, belt.
// Later layers hide earlier ones, so the shorts cover the hem of a shirt and the champion's belt
// the waistband. The dummy is a bag and returns before any of this.
void DrawTorso(Pen& pen, const BoxerLook& l) {
    bool belly = l.Has(LookDetail::Belly);
    Color skin = l.skin;
    if (l.dummy) {  // a heavy leather bag with straps
        pen.Box({0, 0.2f}, {3.3f, 5.8f}, 1.0f, pen.Lit(l.topColor, 0.2f));
        for (float y : {1.8f, -1.4f}) pen.Box({0, y}, {3.3f, 0.4f}, 0.1f, pen.Lit(Shade(l.topColor, 0.6f), 0.2f));
        pen.Box({0, 3.0f}, {0.9f, 0.6f}, 0.2f, pen.Lit(kMetal, 0.3f));
        pen.Circle({0.3f, 0.2f}, 0.8f, pen.St(l.accentColor));
        pen.Circle({0.3f, 0.2f}, 0.4f, pen.Flat(kWhite));
        return;
    }
    // Neck.
    pen.Box({0.15f, 2.8f}, {1.4f, 1.2f}, 0.4f, pen.St(Shade(skin, 0.9f)));
    // Chest.
    auto chest = [belly](Vec2 p) {
        // The outline of the trunk, belly included. The tops below are cut from this same
        // function, so clothes fit a round belly without numbers of their own. They copy it, and
        // it holds nothing but the flag.
        float d = sdf::Box(p, {0.0f, 1.05f}, {1.62f, 2.0f}, 0.85f);
        if (belly) d = sdf::Union(d, sdf::Ellipse(p, {0.45f, 0.15f}, {1.8f, 1.7f}));
        return d;
    };
    pen.Sdf(chest, {-1.8f, -1.8f}, {2.3f, 3.1f}, pen.Lit(skin, 0.2f));
    if (belly)  // the round of the belly catches the light
        pen.Oval({1.1f, 0.6f}, {0.5f, 0.8f}, -20, pen.Flat(Color(1, 1, 1, 0.18f)));
    if (l.Has(LookDetail::Bolts) && !l.Has(LookDetail::Stitches)) {  // robot chest panel
        pen.Box({0.3f, 1.2f}, {2.0f, 1.6f}, 0.2f, pen.Lit(Shade(kMetal, 0.8f), 0.3f));
        for (int i = 0; i < 3; ++i)
            pen.Circle({-0.3f + i * 0.55f, 1.4f}, 0.16f, pen.St(i == 1 ? l.accentColor : Color::RGB8(80, 220, 120), 0.04f));
        for (Vec2 r : {Vec2{-1.2f, 2.6f}, Vec2{1.2f, 2.6f}, Vec2{-1.2f, -0.2f}, Vec2{1.2f, -0.2f}})
            pen.Circle(r, 0.1f, pen.Flat(Shade(kMetal, 0.5f)));
    } else if (l.top == Top::Bare || l.top == Top::Crop) {
        ShapeStyle line = pen.Flat(Shade(skin, 0.72f));
        if (l.male) {  // pecs
            // A thin curved line under each pec: an ellipse minus the same ellipse moved up by
            // 0.07 leaves a sliver along the lower edge.
            pen.Sdf([](Vec2 p) {
                    return sdf::Inter(sdf::Ellipse(p, {-0.35f, 1.55f}, {0.85f, 0.6f}) - 0.0f,
                                      -sdf::Ellipse(p, {-0.35f, 1.62f}, {0.85f, 0.6f}));
                },
                {-1.3f, 0.8f}, {0.6f, 2.3f}, line);
            pen.Sdf([](Vec2 p) {
                    return sdf::Inter(sdf::Ellipse(p, {0.95f, 1.55f}, {0.8f, 0.6f}),
                                      -sdf::Ellipse(p, {0.95f, 1.62f}, {0.8f, 0.6f}));
                },
                {0.1f, 0.8f}, {1.8f, 2.3f}, line);
        }
        // Two columns of three pads. A belly hides them, and the navel below is drawn when there
        // are no such pads.
        if (l.Has(LookDetail::Muscles) && !belly)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c)
                    pen.Box({0.05f + c * 0.6f, 0.45f - r * 0.5f}, {0.48f, 0.4f}, 0.15f,
                            pen.Flat(Shade(skin, 0.88f)));
        if (belly || !l.Has(LookDetail::Muscles)) pen.Circle({0.6f, -0.15f}, 0.08f, line);
    }
    if (l.Has(LookDetail::Stitches)) {
        ShapeStyle s = pen.Flat(kInk);
        pen.Capsule({-1.0f, 2.2f}, {0.9f, 0.2f}, 0.04f, s);
        for (int i = 0; i < 5; ++i) {
            Vec2 m{-0.8f + i * 0.38f, 2.0f - i * 0.4f};
            pen.Capsule(m + Vec2{-0.12f, -0.12f}, m + Vec2{0.12f, 0.12f}, 0.035f, s);
        }
    }
    if (l.Has(LookDetail::Tattoo))
        pen.Star({-0.8f, 2.0f}, 0.38f, 0.16f, 0, pen.St(Color::RGB8(40, 70, 150, 200), 0.04f));
    // Tops.
    Color tc = l.topColor;
    switch (l.top) {
        case Top::Bare: break;
        case Top::Tank:
            pen.Sdf([chest](Vec2 p) {
                    // Subtracting 0.02 makes the shirt a touch wider than the body, so no skin
                    // shows along its edge. The intersection ends it at y 2.9, and the three
                    // ellipses cut out the neck and the two armholes.
                    float d = sdf::Inter(chest(p) - 0.02f, p.y - 2.9f);
                    d = sdf::Minus(d, sdf::Ellipse(p, {0.2f, 3.05f}, {0.9f, 0.7f}));
                    d = sdf::Minus(d, sdf::Ellipse(p, {-1.75f, 2.3f}, {0.45f, 0.95f}));
                    d = sdf::Minus(d, sdf::Ellipse(p, {1.85f, 2.3f}, {0.45f, 0.95f}));
                    return d;
                },
                {-1.8f, -1.8f}, {2.3f, 3.1f}, pen.Lit(tc, 0.2f));
            pen.Capsule({-0.9f, 1.0f}, {1.3f, 1.0f}, 0.12f, pen.Flat(l.accentColor));
            break;
        case Top::Crop:
            pen.Sdf([chest](Vec2 p) {
                    // The inner intersection keeps the strip between y 0.65 and 2.5, which leaves
                    // the midriff bare. The bare-chest branch above therefore also draws its
                    // details for this top.
                    float d = sdf::Inter(chest(p) - 0.02f, sdf::Inter(p.y - 2.5f, 0.65f - p.y));
                    d = sdf::Minus(d, sdf::Ellipse(p, {0.2f, 2.75f}, {0.85f, 0.6f}));
                    return d;
                },
                {-1.8f, 0.4f}, {2.1f, 2.8f}, pen.Lit(tc, 0.2f));
            pen.Capsule({-1.0f, 2.3f}, {-1.2f, 3.0f}, 0.12f, pen.St(tc, 0.04f));
            pen.Capsule({1.3f, 2.3f}, {1.5f, 3.0f}, 0.12f, pen.St(tc, 0.04f));
            pen.Box({0.15f, 0.85f}, {3.2f, 0.3f}, 0.1f, pen.Flat(l.accentColor));
            break;
        case Top::Gi:
        case Top::Jacket: {
            pen.Sdf([chest](Vec2 p) { return chest(p) - 0.02f; }, {-1.8f, -1.8f}, {2.3f, 3.1f}, pen.Lit(tc, 0.15f));
            if (l.top == Top::Gi) {
                // The second lapel is painted over the first and crosses it, in a lighter tint
                // against a darker shade, so the two stay apart.
                pen.Poly({{-0.4f, 3.0f}, {0.4f, 3.0f}, {1.3f, 0.5f}, {1.0f, 0.3f}}, pen.St(Shade(tc, 0.8f), 0.05f));
                pen.Poly({{0.9f, 3.0f}, {1.5f, 2.9f}, {0.4f, 0.6f}, {0.1f, 0.8f}}, pen.St(Tint(tc, 0.2f), 0.05f));
            } else {
                for (int i = 0; i < 3; ++i) {
                    pen.Circle({-0.1f, 2.2f - i * 0.75f}, 0.12f, pen.St(l.accentColor, 0.03f));
                    pen.Circle({1.0f, 2.2f - i * 0.75f}, 0.12f, pen.St(l.accentColor, 0.03f));
                }
                pen.Box({0.4f, 2.85f}, {1.6f, 0.35f}, 0.15f, pen.St(Shade(tc, 0.9f), 0.05f));
            }
            break;
        }
    }
    if (l.Has(LookDetail::Chain)) {
        pen.Sdf([](Vec2 p) {
                return sdf::Inter(std::fabs(sdf::Ellipse(p, {0.25f, 2.4f}, {1.0f, 0.9f})) - 0.07f, 2.5f - p.y);
            },
            {-1.0f, 1.3f}, {1.4f, 2.6f}, pen.St(kGold, 0.03f));
        pen.Circle({0.25f, 1.45f}, 0.26f, pen.Lit(kGold, 0.3f));
    }
    // Shorts.
    auto shorts = [belly](Vec2 p) { return sdf::Box(p, {0.05f, -1.75f}, {belly ? 1.85f : 1.72f, 1.3f}, 0.35f); };
    // The shorts come after the top, which ends up tucked in.
    pen.Sdf(shorts, {-1.9f, -3.1f}, {2.0f, -0.4f}, pen.Lit(l.shorts, 0.22f));
    if (l.pattern != ShortsPattern::None)
        pen.Sdf([shorts, &l](Vec2 p) { return sdf::Inter(shorts(p) + 0.06f, PatternSdf(l.pattern, p)); },
                {-1.9f, -3.1f}, {2.0f, -0.4f}, pen.Flat(l.patternColor));
    // Inset by 0.03 so that the stripe stops short of the edge of the shorts. It comes after the
    // print and stays visible on patterned shorts.
    pen.Sdf([shorts](Vec2 p) { return sdf::Inter(shorts(p) + 0.03f, sdf::Box(p, {0.9f, -1.8f}, {0.16f, 2.0f})); },
            {-1.9f, -3.1f}, {2.0f, -0.4f}, pen.Flat(l.stripe));
    pen.Box({0.05f, -0.72f}, {belly ? 3.85f : 3.6f, 0.62f}, 0.25f, pen.Lit(Shade(l.shorts, 0.8f), 0.35f));
    pen.Capsule({-1.5f, -0.72f}, {1.6f, -0.72f}, 0.07f, pen.Flat(l.stripe));
    pen.Poly({{0.3f, -3.05f}, {0.55f, -2.45f}, {0.8f, -3.05f}}, pen.Flat(Shade(l.shorts, 0.6f)));
    if (l.Has(LookDetail::ChampBelt)) {
        ShapeStyle g = pen.Lit(kGold, 0.35f);
        g.gloss = 0.6f;
        pen.Box({0.05f, -0.85f}, {3.9f, 0.9f}, 0.3f, pen.Lit(Color::RGB8(40, 40, 50), 0.2f));
        pen.Ellipse({0.5f, -0.85f}, {0.85f, 0.7f}, g);
        pen.Star({0.5f, -0.85f}, 0.35f, 0.15f, 0, pen.St(Color::RGB8(230, 40, 50), 0.03f));
        pen.Box({-1.1f, -0.85f}, {0.5f, 0.6f}, 0.1f, g);
    }
}

// The arm is painted lying flat along the x axis with its middle at the origin, and whoever places
// the sprite turns it. The sleeve colour applies to Gi, Jacket and the dummy, but a robot's metal
// is set afterwards and wins over any sleeve.
void DrawUpperArm(Pen& pen, const BoxerLook& l) {
    Color c = (l.top == Top::Gi || l.top == Top::Jacket || l.dummy) ? l.topColor : l.skin;
    if (l.Has(LookDetail::Bolts) && !l.Has(LookDetail::Stitches)) c = kMetal;
    pen.Sdf([&l](Vec2 p) {
            float d = sdf::Segment(p, {-0.95f, 0}, {0.95f, 0}, 0.45f);
            if (l.Has(LookDetail::Muscles)) d = sdf::Union(d, sdf::Ellipse(p, {0.05f, 0.1f}, {0.8f, 0.52f}));
            return d;
        },
        {-1.45f, -0.6f}, {1.45f, 0.65f}, pen.Lit(c, 0.22f));
    if (l.Has(LookDetail::Tattoo) && l.top != Top::Gi && l.top != Top::Jacket) {
        ShapeStyle ink = pen.Flat(Color::RGB8(40, 70, 150, 210));
        for (int i = 0; i < 3; ++i) pen.Poly({{-0.35f + i * 0.3f, 0.38f}, {-0.2f + i * 0.3f, -0.38f}, {-0.05f + i * 0.3f, 0.38f}}, ink);
    }
    if (l.top == Top::Gi || l.top == Top::Jacket)
        pen.Box({0.95f, 0.0f}, {0.2f, 0.92f}, 0.05f, pen.Flat(Shade(c, 0.8f)));
}

// Lies along the x axis like the upper arm, with the elbow end at -0.85 and the glove toward +x.
// Just the Jacket has a sleeve this long; a Gi ends at the upper arm. The dummy's colour is set
// last and outranks the others.
void DrawForearm(Pen& pen, const BoxerLook& l) {
    Color arm = (l.top == Top::Jacket) ? l.topColor : l.skin;
    if (l.Has(LookDetail::Bolts) && !l.Has(LookDetail::Stitches)) arm = kMetal;
    if (l.dummy) arm = l.topColor;
    pen.Capsule({-0.85f, 0}, {0.0f, 0}, 0.42f, pen.Lit(arm, 0.22f));
    Color g = l.gloves;
    // Cuff with laces.
    pen.Box({-0.05f, -0.02f}, {0.6f, 1.08f}, 0.2f, pen.Lit(Mixc(g, kWhite, 0.75f), 0.2f));
    pen.Capsule({-0.2f, 0.3f}, {0.1f, -0.3f}, 0.04f, pen.Flat(Shade(g, 0.7f)));
    pen.Capsule({-0.2f, -0.3f}, {0.1f, 0.3f}, 0.04f, pen.Flat(Shade(g, 0.7f)));
    ShapeStyle glove = pen.Lit(g, 0.28f);
    glove.gloss = 0.75f;
    // The glove covers the front of the cuff, so it comes after it. The thumb follows as its own
    // oval, because it has to stand out against the fist.
    pen.Sdf([](Vec2 p) {
            return sdf::Union(sdf::Ellipse(p, {0.62f, 0.0f}, {0.84f, 0.9f}), sdf::Box(p, {0.3f, -0.05f}, {0.3f, 0.55f}, 0.3f));
        },
        {0.0f, -0.9f}, {1.5f, 0.9f}, glove);
    pen.Oval({0.45f, 0.62f}, {0.42f, 0.27f}, 12, pen.Lit(g, 0.35f));
    pen.Capsule({0.9f, -0.45f}, {1.2f, 0.1f}, 0.05f, pen.Flat(Shade(g, 0.72f)));
}

// Painted upright with the hip at the top and the origin in the middle. The leg of the shorts
// comes after the skin, so it hides the thigh; the stripe and the hem line go over the print.
void DrawLeg(Pen& pen, const BoxerLook& l) {
    Color skin = l.skin;
    if (l.Has(LookDetail::Bolts) && !l.Has(LookDetail::Stitches)) skin = kMetal;
    if (l.dummy) {
        pen.Box({0, 0}, {1.0f, 3.6f}, 0.3f, pen.Lit(Color::RGB8(170, 120, 70), 0.2f));
        for (int i = 0; i < 3; ++i) pen.Capsule({-0.3f, 1.0f - i * 1.0f}, {0.3f, 0.9f - i * 1.0f}, 0.04f, pen.Flat(Color::RGB8(120, 80, 40)));
        return;
    }
    pen.Capsule({0.0f, 1.0f}, {0.0f, -1.3f}, 0.5f, pen.Lit(skin, 0.2f));
    // Knee.
    pen.Capsule({0.15f, -0.2f}, {0.35f, -0.3f}, 0.035f, pen.Flat(Shade(skin, 0.75f)));
    // Sock.
    pen.Box({0.0f, -1.45f}, {1.05f, 0.75f}, 0.2f, pen.Lit(l.socks, 0.15f));
    pen.Capsule({-0.45f, -1.25f}, {0.45f, -1.25f}, 0.05f, pen.Flat(Shade(l.shorts, 0.95f)));
    // Shorts leg.
    pen.Box({0.0f, 1.15f}, {1.3f, 1.35f}, 0.3f, pen.Lit(l.shorts, 0.22f));
    if (l.pattern != ShortsPattern::None)  // the print carries on down the leg (flames lick the hem)
        pen.Sdf([&l](Vec2 p) {
                // Moves the flames to the leg. Their edge lies between -2.25 and -1.4 in the
                // torso's coordinates, and subtracting 2.3 from y brings it to between 0.05 and
                // 0.9 here, so the tips rise from the hem at 0.57. The factor of 1.3 makes them
                // narrower. Other patterns are used as they are.
                Vec2 q = l.pattern == ShortsPattern::Flames ? Vec2{p.x * 1.3f, p.y - 2.3f} : p;
                return sdf::Inter(sdf::Box(p, {0.0f, 1.15f}, {0.6f, 0.62f}, 0.25f), PatternSdf(l.pattern, q));
            },
            {-0.7f, 0.4f}, {0.7f, 1.9f}, pen.Flat(l.patternColor));
    pen.Box({0.38f, 1.15f}, {0.22f, 1.3f}, 0.05f, pen.Flat(l.stripe));
    pen.Capsule({-0.55f, 0.57f}, {0.55f, 0.57f}, 0.05f, pen.Flat(Shade(l.shorts, 0.7f)));
}

// The shoe points to +x. The white sole is painted over the lower edge of the upper, and the laces
// and the heel tab go on last.
void DrawFoot(Pen& pen, const BoxerLook& l) {
    Color c = l.shoes;
    if (l.dummy) {
        pen.Box({0.1f, 0}, {2.0f, 0.6f}, 0.12f, pen.Lit(Color::RGB8(140, 95, 55), 0.2f));
        return;
    }
    ShapeStyle up = pen.Lit(c, 0.3f);
    up.gloss = 0.5f;
    pen.Sdf([](Vec2 p) {
            return sdf::Union(sdf::Box(p, {-0.35f, 0.1f}, {0.65f, 0.42f}, 0.22f),
                              sdf::Ellipse(p, {0.45f, -0.02f}, {0.6f, 0.3f}));
        },
        {-1.05f, -0.35f}, {1.1f, 0.55f}, up);
    pen.Box({0.0f, -0.24f}, {2.05f, 0.16f}, 0.08f, pen.St(Color::RGB8(245, 245, 245), 0.05f));
    for (int i = 0; i < 3; ++i) pen.Capsule({-0.45f + i * 0.28f, 0.35f}, {-0.3f + i * 0.28f, 0.05f}, 0.04f, pen.Flat(kWhite));
    pen.Capsule({-0.95f, 0.3f}, {-0.95f, -0.05f}, 0.05f, pen.Flat(Shade(c, 0.6f)));
}

// ---------------------------------------------------------------- baking

struct Canvas {
    // Size of a part's picture in pixels and the place of the unit origin in it, counted from the
    // top left with y down. At 100 pixels per unit, the torso's 440 by 680 with origin 200, 340
    // covers x from -2 to 2.4 and y from -3.4 to 3.4.
    int w, h;
    Vec2 origin;  // pixel position of the unit origin
};

// A part's picture, painted when it is first drawn; draw must own what it reads.
Sprite BakePart(const std::string& key, Canvas cv, float scale, std::function<void(Pen&)> draw,
                bool pivotAtOrigin = true) {
    // A sprite's pivot is a fraction with y up, hence the flip. The torso gets 200 / 440 = 0.45
    // and 1 - 340 / 680 = 0.5. With the pivot on the origin, a part can be placed and turned about
    // the point it was drawn around. The icons use the centre of the picture instead.
    Vec2 pivot = pivotAtOrigin ? Vec2{cv.origin.x / cv.w, 1.0f - cv.origin.y / cv.h} : Vec2{0.5f, 0.5f};
    return Shapes::Painted(key, cv.w, cv.h, {kPpu, pivot},
                           [cv, scale, draw = std::move(draw)](ShapeBaker& b) {
                               Pen pen(b, cv.origin, scale);
                               draw(pen);
                           });
}

// How far a colour is from grey: 0 for grey, white and black, up to 1 for a pure colour. A red of
// 220, 40, 40 gives 180 / 220 = 0.82. Black is caught first, as it would divide by zero.
float Saturation(Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    return mx <= 0 ? 0 : (mx - mn) / mx;
}
// The boxer's signature colour: the shorts, unless they are grey, black or white and the gloves
// are more colourful.
Color BadgeColor(const BoxerLook& l) {
    // Gloves take over when the shorts are below 0.3 and the gloves are more colourful; when both
    // are grey the shorts stay. A colour that is still nearly black is lightened, because the disc
    // darkens it again toward its rim.
    Color c = l.shorts;
    if (Saturation(c) < 0.3f && Saturation(l.gloves) > Saturation(c)) c = l.gloves;
    if (Luma(c) < 0.12f) c = Tint(c, 0.25f);
    return c;
}

// Builds the badge from back to front: ring, disc, rays, shoulders, gloves and head. The scale of
// BakeIcon makes the picture 6.5 units wide, so the ring of radius 3.15 leaves 0.1 on each side.
// Shoulders are clipped to the disc, but gloves and hats may reach over the ring.
void DrawPortrait(Pen& pen, const BoxerLook& l) {
    // Badge: a ring and a glowing disc in the boxer's colour. Pen origin is the badge centre, scale
    // in pixels per unit of head; the badge radius is 3.1 units.
    Color bc = BadgeColor(l);
    ShapeStyle ring = pen.St(Tint(bc, 0.5f), 0.1f);
    pen.Circle({0, 0}, 3.15f, ring);
    ShapeStyle disc;
    disc.fill = Tint(bc, 0.35f);
    disc.fill2 = Shade(bc, 0.55f);
    disc.gradient = GradientKind::Radial;
    pen.Circle({0, 0}, 2.85f, disc);
    // Rays.
    for (int i = 0; i < 12; ++i) {
        std::vector<Vec2> wedge{{0, 0}};
        // Five points 3 degrees apart make a ray 12 degrees wide with a curved outer end. One
        // starts every 30 degrees, which leaves gaps of 18, and the radius of 2.84 stays just
        // inside the disc.
        for (int k = 0; k <= 4; ++k) {
            float a = (i * 30.0f + k * 3.0f) * kDeg2Rad;
            wedge.push_back({std::cos(a) * 2.84f, std::sin(a) * 2.84f});
        }
        pen.Poly(wedge, pen.Flat(Color(1, 1, 1, 0.08f)));
    }
    // Shoulders, clipped by the badge.
    Color top = TopColor(l);
    pen.Sdf([](Vec2 p) {
            return sdf::Inter(sdf::Box(p, {0.0f, -3.6f}, {2.5f, 1.8f}, 1.1f), sdf::Circle(p, {0, 0}, 2.85f));
        },
        {-2.9f, -2.9f}, {2.9f, -1.0f}, pen.Lit(top, 0.2f));
    // Gloves raised in guard at the bottom corners.
    ShapeStyle glove = pen.Lit(l.gloves, 0.3f);
    glove.gloss = 0.7f;
    pen.Circle({-2.05f, -2.1f}, 0.85f, glove);
    pen.Circle({2.15f, -2.05f}, 0.85f, glove);
    // DrawHead sets the line width of the pen it is given. It works on a copy so that the
    // portrait's own pen keeps its setting.
    Pen head(pen);
    DrawHead(head, l, Face::Idle);
}

}  // namespace

namespace BoxerArt {
namespace {
Sprite BakeIcon(const BoxerLook& look, const std::string& prefix) {
    const int ip = kBoxerIconPixels;
    return BakePart(prefix + ":icon", {ip, ip, {ip * 0.5f, ip * 0.5f}}, ip / 6.5f,
                    [look](Pen& p) { DrawPortrait(p, look); }, false);
}
// The origin lies at 56 percent of the height from the top. With 7 units to the picture that
// leaves 3.9 above the middle of the head for hats and 3.1 below it for beards.
Sprite BakeIconFace(const BoxerLook& look, const std::string& prefix) {
    const int ip = kBoxerIconPixels;
    return BakePart(prefix + ":iconFace", {ip, ip, {ip * 0.5f, ip * 0.56f}}, ip / 7.0f,
                    [look](Pen& p) { DrawHead(p, look, Face::Idle); }, false);
}
}  // namespace

// Describes the pictures of one boxer; the painting itself happens in the lambdas when a part is
// first drawn. Part keys are the prefix plus a name, so two different looks must not share a
// prefix. The lambdas copy the look, because they run after the caller's variable may be gone.
BoxerSprites Bake(const BoxerLook& look, const std::string& prefix) {
    BoxerSprites s;
    const float u = kPpu;
    const Canvas headCv{640, 720, {320, 400}};
    // The four faces share one drawing of the hair, skull and beard, made by the first face painted
    // and let go once all four are painted.
    struct HeadBase {
        // Guards the other two members, so faces may be painted on different threads: the first to
        // get the lock draws the shared half, the others wait and then copy it.
        std::mutex m;
        std::unique_ptr<ShapeBaker> picture;
        // Has to equal the number of head calls below. Too high, and the picture would stay in
        // memory; too low, and it would be drawn a second time.
        int facesLeft = 4;
    };
    // The four painters share ownership, since they outlive this function and any of them may run
    // first. When the last one goes, this goes with it.
    auto base = std::make_shared<HeadBase>();
    // This lambda runs right here and may refer to local variables, but the one it passes on runs
    // later and therefore captures copies.
    auto head = [&](const char* name, Face f) {
        const std::string key = prefix + ":head" + name;
        Vec2 pivot{headCv.origin.x / headCv.w, 1.0f - headCv.origin.y / headCv.h};
        return Shapes::Painted(key, headCv.w, headCv.h, {kPpu, pivot}, [base, look, f, headCv, u](ShapeBaker& b) {
            {
                std::lock_guard lock(base->m);
                if (!base->picture) {
                    base->picture = std::make_unique<ShapeBaker>(headCv.w, headCv.h);
                    Pen pb(*base->picture, headCv.origin, u);
                    DrawHeadBase(pb, look);
                }
                // The copy has to be made while the lock is held, as the last face frees the
                // original. The expression is then painted on the face's own copy outside the
                // lock, so faces do not hold each other up longer than needed.
                b = *base->picture;
                // Counts 4, 3, 2, 1, 0 and frees the picture at 0. Setting the count back to 4
                // prepares for a later repaint: the next face finds no picture and draws the base
                // anew.
                if (--base->facesLeft <= 0) {
                    base->picture.reset();
                    base->facesLeft = 4;
                }
            }
            Pen pen(b, headCv.origin, u);
            DrawHeadFace(pen, look, f);
        });
    };
    s.headIdle = head("Idle", Face::Idle);
    s.headKicking = head("Kicking", Face::Kicking);
    s.headKicked = head("Kicked", Face::Kicked);
    s.headDead = head("Dead", Face::Dead);
    s.torso = BakePart(prefix + ":torso", {440, 680, {200, 340}}, u, [look](Pen& p) { DrawTorso(p, look); });
    s.upperArm = BakePart(prefix + ":upperArm", {310, 140, {155, 70}}, u, [look](Pen& p) { DrawUpperArm(p, look); });
    s.forearm = BakePart(prefix + ":forearm", {340, 200, {170, 100}}, u, [look](Pen& p) { DrawForearm(p, look); });
    s.leg = BakePart(prefix + ":leg", {150, 390, {75, 195}}, u, [look](Pen& p) { DrawLeg(p, look); });
    s.foot = BakePart(prefix + ":foot", {230, 110, {115, 55}}, u, [look](Pen& p) { DrawFoot(p, look); });
    // The key has no prefix because the shadow is the same for all boxers. It fades from black in
    // the middle to clear at the rim; users set the overall strength through the renderer's
    // colour.
    s.shadow = Shapes::Painted("boxerShadow", 460, 120, {kPpu, {0.5f, 0.5f}}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Color(0, 0, 0, 1);
        st.fill2 = Color(0, 0, 0, 0);
        st.gradient = GradientKind::Radial;
        b.Ellipse({230, 60}, {220, 50}, st);
    });
    s.icon = BakeIcon(look, prefix);
    s.iconFace = BakeIconFace(look, prefix);
    return s;
}

namespace {
// The map is made on first use and never deleted, so its sprites are not torn down among the
// static objects at program end. The same goes for the dummy's slot and the icons.
std::map<int, std::unique_ptr<BoxerSprites>>& Baked() {
    static auto* m = new std::map<int, std::unique_ptr<BoxerSprites>>();
    return *m;
}
std::unique_ptr<BoxerSprites>& DummySlot() {
    static auto* d = new std::unique_ptr<BoxerSprites>();
    return *d;
}
// Folds the text into 64 bits, byte by byte, with an xor and a multiplication that may wrap, as
// unsigned arithmetic allows. Reading the bytes as unsigned keeps those above 127 from being
// extended with ones. The result is 16 hex digits, which fit the buffer with their end mark.
std::string Hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The hash of the look is part of the key, so a boxer whose look has changed gets new pictures and
// not those stored under the old key.
std::string PrefixFor(int boxerId, const BoxerLook& look) {
    return "boxer:" + std::to_string(boxerId) + ":" + Hash(look.Key());
}
struct Icons {
    Sprite icon, iconFace;
};
std::map<int, Icons>& IconsBaked() {
    static auto* m = new std::map<int, Icons>();
    return *m;
}
// Keeps the two icons apart from the full set, so a list of boxers can be shown without setting up
// bodies and faces. The prefix is the one SpritesFor uses, so both ask for the icons under the
// same keys.
const Icons& IconsOf(int boxerId) {
    auto& m = IconsBaked();
    auto it = m.find(boxerId);
    if (it != m.end()) return it->second;
    BoxerLook look = LookFor(boxerId);
    const std::string prefix = PrefixFor(boxerId, look);
    return m.emplace(boxerId, Icons{BakeIcon(look, prefix), BakeIconFace(look, prefix)}).first->second;
}
}  // namespace

// Builds a boxer's set on the first request and returns the stored one after that. The reference
// stays valid while other boxers are added, because a map does not move its entries; ResetForTests
// ends its life. The caches have no lock, so calls must not overlap on several threads.
const BoxerSprites& SpritesFor(int boxerId) {
    auto& m = Baked();
    auto it = m.find(boxerId);
    if (it != m.end()) return *it->second;
    BoxerLook look = LookFor(boxerId);
    auto set = std::make_unique<BoxerSprites>(Bake(look, PrefixFor(boxerId, look)));
    return *m.emplace(boxerId, std::move(set)).first->second;
}

const Sprite& IconFor(int boxerId) { return IconsOf(boxerId).icon; }
const Sprite& IconFaceFor(int boxerId) { return IconsOf(boxerId).iconFace; }

const BoxerSprites& DummySprites() {
    auto& d = DummySlot();
    if (!d) {
        BoxerLook l;
        l.dummy = true;
        l.skin = Color::RGB8(222, 190, 140);
        // DrawHeadBase still paints the hair behind the head for a dummy, so the style has to be
        // one that has none there.
        l.hair = HairStyle::Bald;
        l.topColor = Color::RGB8(180, 50, 45);
        l.accentColor = Color::RGB8(250, 240, 220);
        l.shorts = Color::RGB8(120, 80, 50);
        l.stripe = Color::RGB8(90, 60, 35);
        l.gloves = Color::RGB8(150, 95, 50);
        l.eyes = kInk;
        // The dummy's look is fixed in the code, so its prefix needs neither an id nor a hash.
        d = std::make_unique<BoxerSprites>(Bake(l, "dummy"));
    }
    return *d;
}

// Empties the three caches. References handed out earlier are dead after this call, so fetch the
// sprites again.
void ResetForTests() {
    Baked().clear();
    IconsBaked().clear();
    DummySlot().reset();
}

}  // namespace BoxerArt

#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace BoxerArt {
// Builds a still boxer from separate sprites under one root and returns the root. Positions are
// units from the root, with the soles near y -3.2 and the head at 8.8. Sorting orders run from
// baseOrder to baseOrder + 9, so previews that overlap should be at least 10 apart to keep their
// parts from mixing.
GameObject* BuildStandingPreview(const BoxerSprites& s, Vec2 rootPosition, bool faceLeft, GameObject* parent,
                                 int baseOrder) {
    GameObject* root = GameObject::Create("BoxerPreview", parent);
    root->SetPosition(rootPosition);
    // The art exists facing right only. A negative x scale on the root mirrors pictures, positions
    // and angles of the children together, so nothing below needs to know the direction.
    if (faceLeft) root->SetLocalScale({-1, 1});
    auto part = [&](const char* name, const Sprite& sp, Vec2 pos, float deg, int order) {
        GameObject* o = GameObject::Create(name, root);
        o->SetLocalPosition(pos);
        o->SetLocalRotation(deg);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sp;
        r->sortingOrder = baseOrder + order;
        return r;
    };
    // Finds the centres of both arm pieces, since the sprites turn about their middle. The upper
    // arm's centre lies 1.0 from the shoulder, the elbow 2.1, and the forearm's centre 0.95 beyond
    // that. For the front arm, shoulder 0.4, 5.7 at -25 degrees puts the upper arm at 1.31, 5.28
    // and the elbow at 2.30, 4.81; at 65 degrees the forearm lands at 2.70, 5.67.
    auto armAt = [](Vec2 shoulder, float upperDeg, float foreDeg, Vec2& upperC, Vec2& foreC) {
        Vec2 du{std::cos(upperDeg * kDeg2Rad), std::sin(upperDeg * kDeg2Rad)};
        Vec2 df{std::cos(foreDeg * kDeg2Rad), std::sin(foreDeg * kDeg2Rad)};
        upperC = shoulder + du * 1.0f;
        Vec2 elbow = shoulder + du * 2.1f;
        foreC = elbow + df * 0.95f;
    };
    auto* shadow = part("Shadow", s.shadow, {0.3f, -3.2f}, 0, 0);
    shadow->color = Color(1, 1, 1, 0.45f);
    Vec2 uc, fc;
    // The angles given here must be repeated in the two part calls that follow, or the pieces
    // would turn away from the elbow. The same holds for the front arm, which reuses uc and fc
    // once the back arm is placed.
    armAt({-0.3f, 5.7f}, -40, 75, uc, fc);
    part("BackUpperArm", s.upperArm, uc, -40, 1);
    part("BackForearm", s.forearm, fc, 75, 2);
    part("BackLeg", s.leg, {-0.6f, -0.8f}, -4, 3);
    part("BackFoot", s.foot, {-0.2f, -2.9f}, 0, 3);
    part("Torso", s.torso, {0, 4.0f}, 0, 5);
    part("FrontLeg", s.leg, {0.6f, -0.8f}, 4, 6);
    part("FrontFoot", s.foot, {1.0f, -2.9f}, 0, 6);
    part("Head", s.headIdle, {0.2f, 8.8f}, 0, 7);
    armAt({0.4f, 5.7f}, -25, 65, uc, fc);
    part("FrontUpperArm", s.upperArm, uc, -25, 8);
    part("FrontForearm", s.forearm, fc, 65, 9);
    return root;
}
}  // namespace BoxerArt
