/*
 * Draws the menu's pictures in code, so that no image files are needed for them. Icons come from a
 * table that maps a name to a painter, and each painter puts shapes on a square canvas; the stage,
 * spotlight and glow have painters of their own. Shapes::Painted receives a key, a size and the
 * painter, and where a picture varies the varying part is in its key. Coordinates start at the top
 * left with y growing downwards, and later shapes cover earlier ones, so the order of the calls is
 * part of each drawing.
 */
#include "menus/MenuArt.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/render/Shapes.h"

namespace {
// The icon painters use fixed coordinates around the centre (80, 80), so changing this size alone
// would leave them off centre.
constexpr int kIcon = 160;
const Color kInk = Color::RGB8(34, 38, 72);

// The second colour is the first at 85 percent with the same alpha, so a channel of 200 runs to
// 170. Passing 0 as the outline drops the ink edge, which shapes lying inside another one use.
ShapeStyle Fill(Color c, float outline = 7) {
    ShapeStyle s;
    s.fill = c;
    s.gradient = GradientKind::Vertical;
    s.fill2 = Color(c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a);
    s.outline = outline;
    s.outlineColor = kInk;
    return s;
}
ShapeStyle Flat(Color c) {
    ShapeStyle s;
    s.fill = c;
    return s;
}

// Points are spread evenly, starting at the angle `phase`. As y grows downwards, -1.5708 (a
// quarter turn back) puts the first point at the top: centre (80, 80) and radius 22 start at (80,
// 58). A count of 0 gives an empty list.
std::vector<Vec2> Ring(Vec2 c, float r, int n, float phase = 0) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        const float a = phase + i * 6.2831853f / n;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

using Painter = std::function<void(ShapeBaker&)>;

const std::map<std::string, Painter>& Painters() {
    // Built on the first call and shared from then on. Names are the lookup keys, so renaming one
    // here means changing the callers of Icon too.
    static const std::map<std::string, Painter> p = {
        {"glove", [](ShapeBaker& b) {
             ShapeStyle st = Fill(Color::RGB8(236, 56, 64));
             st.gloss = 0.5f;
             b.RoundedRect({30, 112}, {60, 34}, 10, st);
             b.Circle({86, 70}, 46, st);
             b.Circle({46, 84}, 20, st);
             // The white band spans y 104 to 116 and goes on last to hide the seam between hand
             // and wrist at 112.
             b.RoundedRect({30, 104}, {60, 12}, 4, Fill(Color::white, 4));
         }},
        {"book", [](ShapeBaker& b) {
             b.RoundedRect({20, 34}, {60, 96}, 8, Fill(Color::RGB8(255, 206, 48)));
             b.RoundedRect({80, 34}, {60, 96}, 8, Fill(Color::RGB8(255, 230, 120)));
             // Lines at y 52, 72 and 92, on the right page only; the pages meet at x 80.
             for (int i = 0; i < 3; ++i) b.RoundedRect({92, 52.0f + i * 20}, {36, 6}, 3, Flat(kInk));
         }},
        {"target", [](ShapeBaker& b) {
             b.Circle({80, 80}, 62, Fill(Color::white));
             // The inner rings have no outline, so only the rim is inked. They must go from large
             // to small, or a bigger disc would hide the smaller ones.
             b.Circle({80, 80}, 44, Fill(Color::RGB8(236, 72, 84), 0));
             b.Circle({80, 80}, 26, Fill(Color::white, 0));
             b.Circle({80, 80}, 12, Fill(Color::RGB8(236, 72, 84), 0));
         }},
        {"trophy", [](ShapeBaker& b) {
             ShapeStyle gold = Fill(Color::RGB8(255, 206, 48));
             gold.gloss = 0.5f;
             // The handles are full discs. The cup painted over them hides their inner parts and
             // leaves only the outer curves.
             b.Circle({40, 62}, 22, Fill(Color::RGB8(230, 160, 30)));
             b.Circle({120, 62}, 22, Fill(Color::RGB8(230, 160, 30)));
             b.Polygon({{36, 26}, {124, 26}, {112, 92}, {48, 92}}, gold);
             b.RoundedRect({70, 88}, {20, 30}, 4, gold);
             b.RoundedRect({46, 116}, {68, 22}, 6, gold);
         }},
        {"chest", [](ShapeBaker& b) {
             b.RoundedRect({22, 64}, {116, 72}, 10, Fill(Color::RGB8(190, 110, 50)));
             b.RoundedRect({22, 30}, {116, 44}, 18, Fill(Color::RGB8(220, 140, 60)));
             // The clasp runs from y 58 to 90, across the lid's lower edge at 74, so it has to
             // follow both halves.
             b.RoundedRect({70, 58}, {20, 32}, 5, Fill(Color::RGB8(255, 206, 48), 5));
         }},
        {"gift", [](ShapeBaker& b) {
             b.RoundedRect({26, 62}, {108, 76}, 8, Fill(Color::RGB8(150, 96, 226)));
             b.RoundedRect({18, 42}, {124, 30}, 8, Fill(Color::RGB8(180, 130, 250)));
             b.RoundedRect({70, 42}, {20, 96}, 2, Fill(Color::RGB8(255, 206, 48), 4));
             b.Circle({62, 32}, 16, Fill(Color::RGB8(255, 206, 48), 5));
             b.Circle({98, 32}, 16, Fill(Color::RGB8(255, 206, 48), 5));
         }},
        {"list", [](ShapeBaker& b) {
             b.RoundedRect({30, 18}, {100, 128}, 12, Fill(Color::white));
             for (int i = 0; i < 3; ++i) {
                 b.Circle({56, 54.0f + i * 32}, 9, Fill(Color::RGB8(92, 200, 72), 3));
                 // The bar starts 5 above the dot's centre and is 10 high, which keeps the two
                 // level on each row.
                 b.RoundedRect({74, 49.0f + i * 32}, {42, 10}, 5, Flat(kInk));
             }
         }},
        {"medal", [](ShapeBaker& b) {
             b.Polygon({{50, 10}, {76, 10}, {90, 70}, {64, 70}}, Fill(Color::RGB8(48, 160, 240), 5));
             // This ribbon mirrors the first one about x 80 and crosses over it. The disc painted
             // next hides both lower ends.
             b.Polygon({{110, 10}, {84, 10}, {70, 70}, {96, 70}}, Fill(Color::RGB8(236, 72, 84), 5));
             ShapeStyle gold = Fill(Color::RGB8(255, 206, 48));
             gold.gloss = 0.5f;
             b.Circle({80, 104}, 44, gold);
             // Five ring points joined in order make a pentagon with one corner up, not a star.
             b.Polygon(Ring({80, 104}, 24, 5, -1.5708f), Fill(Color::RGB8(255, 240, 170), 4));
         }},
        {"gear", [](ShapeBaker& b) {
             ShapeStyle st = Fill(Color::white);
             // Eight discs at steps of 45 degrees, centred 52 from the middle, reach out to 68.
             // The body of radius 54 comes afterwards and hides their inner halves, leaving round
             // teeth.
             for (int i = 0; i < 8; ++i) {
                 const float a = i * 0.785398f;
                 const Vec2 c{80 + 52 * std::cos(a), 80 + 52 * std::sin(a)};
                 b.Circle(c, 16, st);
             }
             b.Circle({80, 80}, 54, st);
             // The hub is a purple disc on top, not a hole, so the background doesn't show
             // through.
             b.Circle({80, 80}, 22, Fill(Color::RGB8(150, 96, 226), 6));
         }},
        {"back", [](ShapeBaker& b) {
             b.Polygon({{20, 80}, {76, 24}, {76, 58}, {140, 58}, {140, 102}, {76, 102}, {76, 136}}, Fill(Color::white));
         }},
        {"forward", [](ShapeBaker& b) {
             // The back arrow mirrored: each x is 160 minus the one above. Change both together to
             // keep them a pair.
             b.Polygon({{140, 80}, {84, 24}, {84, 58}, {20, 58}, {20, 102}, {84, 102}, {84, 136}}, Fill(Color::white));
         }},
        {"plus", [](ShapeBaker& b) {
             b.RoundedRect({62, 20}, {36, 120}, 10, Fill(Color::white, 6));
             b.RoundedRect({20, 62}, {120, 36}, 10, Fill(Color::white, 6));
             // The crossbar's ink cuts through the upright. This narrower white bar, inset by 6,
             // covers those lines so the two bars read as one shape.
             b.RoundedRect({68, 26}, {24, 108}, 6, Flat(Color::white));
         }},
        {"clock", [](ShapeBaker& b) {
             b.RoundedRect({68, 6}, {24, 20}, 4, Fill(Color::RGB8(255, 206, 48), 5));
             b.Circle({80, 88}, 62, Fill(Color::white));
             b.Capsule({80, 88}, {80, 50}, 7, Flat(kInk));
             b.Capsule({80, 88}, {108, 100}, 7, Flat(Color::RGB8(236, 72, 84)));
             // The hub covers the point where both hands start.
             b.Circle({80, 88}, 9, Flat(kInk));
         }},
        {"heart", [](ShapeBaker& b) {
             ShapeStyle st = Fill(Color::RGB8(236, 56, 64));
             st.gloss = 0.6f;
             b.Shape(
                 [](Vec2 p) {
                     // A heart: two circles over a triangle, by union of distances.
                     const float c1 = std::hypot(p.x - 56, p.y - 62) - 36;
                     const float c2 = std::hypot(p.x - 104, p.y - 62) - 36;
                     // The largest of three half-plane distances gives the triangle: two sloping
                     // sides that meet at (80, 140) and a flat top at y 76.
                     const float tri = std::max({(p.x - 80) * 0.707f + (p.y - 140) * 0.707f,
                                                 -(p.x - 80) * 0.707f + (p.y - 140) * 0.707f, 76 - p.y});
                     // Negative means inside, and the smallest value joins the parts. At (80, 100)
                     // the circles give about 9 and the triangle -24, so the point is inside.
                     // Below the tip the extra limit takes over: at (80, 150) the sides give about
                     // 7, but the result is 10, the real distance.
                     return std::min({c1, c2, std::max(tri, p.y - 140.0f)});
                 },
                 {10, 16}, {150, 148}, st);
         }},
        {"boot", [](ShapeBaker& b) {
             ShapeStyle st = Fill(Color::RGB8(48, 160, 240));
             b.Polygon({{40, 20}, {84, 20}, {84, 92}, {138, 104}, {142, 136}, {30, 136}, {30, 100}}, st);
             b.RoundedRect({30, 126}, {112, 16}, 6, Fill(Color::white, 5));
         }},
        {"saw", [](ShapeBaker& b) {
             std::vector<Vec2> teeth;
             for (int i = 0; i < 24; ++i) {
                 const float a = i * 3.14159265f / 12;
                 // Odd points lie at radius 50 and even ones at 68, so 24 points at steps of 15
                 // degrees make 12 teeth.
                 const float r = i % 2 ? 50.0f : 68.0f;
                 teeth.push_back({80 + r * std::cos(a), 80 + r * std::sin(a)});
             }
             b.Polygon(teeth, Fill(Color::RGB8(200, 206, 220)));
             b.Circle({80, 80}, 18, Fill(Color::RGB8(120, 126, 140), 5));
         }},
        {"ball", [](ShapeBaker& b) {
             b.Circle({80, 80}, 64, Fill(Color::white));
             b.Polygon(Ring({80, 80}, 22, 5, -1.5708f), Flat(kInk));
             for (int i = 0; i < 5; ++i) {
                 // Same start and same 72 degree step as the pentagon, so each outer patch sits in
                 // line with one of its corners.
                 const float a = -1.5708f + i * 1.2566f;
                 b.Circle({80 + 54 * std::cos(a), 80 + 54 * std::sin(a)}, 12, Flat(kInk));
             }
         }},
        {"lock", [](ShapeBaker& b) {
             ShapeStyle shackle;
             shackle.fill = Color::RGB8(190, 196, 210);
             shackle.outline = 6;
             shackle.outlineColor = kInk;
             b.Capsule({52, 70}, {52, 46}, 12, shackle);
             b.Capsule({108, 70}, {108, 46}, 12, shackle);
             b.Capsule({52, 44}, {108, 44}, 12, shackle);
             // The body starts at y 68 and is painted after the shackle, so it covers the lower
             // ends of the legs at 70.
             b.RoundedRect({28, 68}, {104, 78}, 14, Fill(Color::RGB8(255, 206, 48)));
             b.Circle({80, 100}, 10, Flat(kInk));
             b.RoundedRect({76, 100}, {8, 24}, 3, Flat(kInk));
         }},
        {"tick", [](ShapeBaker& b) {
             b.Polygon({{20, 86}, {46, 60}, {68, 82}, {118, 26}, {144, 52}, {68, 132}}, Fill(Color::RGB8(92, 200, 72)));
         }},
        {"cross", [](ShapeBaker& b) {
             // No outline here: the second bar's ink would cut across the first where they cross.
             ShapeStyle st = Fill(Color::white, 0);
             b.Capsule({42, 42}, {118, 118}, 16, st);
             b.Capsule({118, 42}, {42, 118}, 16, st);
         }},
        {"video", [](ShapeBaker& b) {
             b.RoundedRect({18, 40}, {90, 80}, 14, Fill(Color::white));
             b.Polygon({{108, 80}, {144, 52}, {144, 108}}, Fill(Color::white));
         }},
        {"music", [](ShapeBaker& b) {
             ShapeStyle st = Fill(Color::white);
             b.Circle({50, 118}, 22, st);
             b.Circle({114, 104}, 22, st);
             // One outline traces both stems and the slanted beam, so no ink line shows where they
             // join. It overlaps the two note heads, which are painted first.
             b.Polygon({{62, 118}, {62, 34}, {126, 20}, {126, 104}, {114, 104}, {114, 44}, {74, 52}, {74, 118}}, st);
         }},
        {"sound", [](ShapeBaker& b) {
             ShapeStyle st = Fill(Color::white);
             b.Polygon({{20, 60}, {52, 60}, {92, 26}, {92, 134}, {52, 100}, {20, 100}}, st);
             // Each sound wave is two straight strokes that share an end point, at (120, 80) for
             // the near one and (144, 80) for the far one.
             b.Capsule({112, 58}, {120, 80}, 6, st);
             b.Capsule({120, 80}, {112, 102}, 6, st);
             b.Capsule({130, 40}, {144, 80}, 6, st);
             b.Capsule({144, 80}, {130, 120}, 6, st);
         }},
        {"vibration", [](ShapeBaker& b) {
             b.RoundedRect({50, 18}, {60, 124}, 12, Fill(Color::white));
             b.RoundedRect({60, 32}, {40, 86}, 4, Flat(Color::RGB8(48, 160, 240)));
             // The same zigzag is drawn on both sides of the phone, shifted and not mirrored: x
             // runs 26 to 18 on the left and 134 to 126 on the right.
             for (float x : {26.0f, 134.0f}) {
                 b.Capsule({x, 50}, {x - 8, 66}, 5, Flat(Color::white));
                 b.Capsule({x - 8, 66}, {x, 82}, 5, Flat(Color::white));
                 b.Capsule({x, 82}, {x - 8, 98}, 5, Flat(Color::white));
             }
         }},
        {"camera", [](ShapeBaker& b) {
             b.RoundedRect({16, 44}, {128, 92}, 16, Fill(Color::white));
             b.RoundedRect({52, 28}, {50, 24}, 6, Fill(Color::white));
             b.Circle({80, 90}, 30, Fill(Color::RGB8(48, 160, 240), 6));
         }},
        {"controls", [](ShapeBaker& b) {
             b.RoundedRect({10, 40}, {140, 84}, 36, Fill(Color::white));
             b.RoundedRect({34, 76}, {36, 12}, 4, Flat(kInk));
             // Both bars are centred on (52, 82), which makes them a cross; keep that point if
             // either is resized.
             b.RoundedRect({46, 64}, {12, 36}, 4, Flat(kInk));
             b.Circle({108, 70}, 9, Flat(Color::RGB8(236, 72, 84)));
             b.Circle({124, 90}, 9, Flat(Color::RGB8(92, 200, 72)));
         }},
        {"trash", [](ShapeBaker& b) {
             b.RoundedRect({38, 50}, {84, 96}, 10, Fill(Color::white));
             b.RoundedRect({24, 30}, {112, 22}, 8, Fill(Color::white));
             b.RoundedRect({64, 16}, {32, 18}, 6, Fill(Color::white));
             for (float x : {60.0f, 78.0f, 96.0f}) b.RoundedRect({x, 68}, {8, 60}, 4, Flat(kInk));
         }},
    };
    return p;
}
}  // namespace

namespace MenuArt {
Sprite Icon(const std::string& name) {
    const std::string key = "menu-icon-" + name;
    // The name is captured by value, so the painter doesn't depend on the caller's string. An
    // unknown name paints nothing and leaves an empty picture.
    return Shapes::Painted(key, kIcon, kIcon, {}, [name](ShapeBaker& b) {
        auto it = Painters().find(name);
        if (it != Painters().end()) it->second(b);
    });
}

Sprite StageTop() {
    return Shapes::Painted("menu-stage-top", 1600, 120, {40}, [](ShapeBaker& b) {
        ShapeStyle s;
        s.fill = Color::RGB8(190, 120, 70);
        s.gradient = GradientKind::Vertical;
        s.fill2 = Color::RGB8(150, 86, 46);
        b.RoundedRect({0, 0}, {1600, 120}, 30, s);
        // Fifteen seams split the 1600 width into 16 boards of 100. Each is 4 wide and centred on
        // its border, the first from 98 to 102, and the outer ends get none.
        for (int i = 1; i < 16; ++i) b.RoundedRect({i * 100.0f - 2, 10}, {4, 100}, 2, Flat(Color::RGB8(120, 66, 36, 140)));
        ShapeStyle shine;
        shine.fill = Color(1, 1, 1, 0.16f);
        // Painted last and mostly transparent, so the seams still show through the highlight.
        b.RoundedRect({20, 8}, {1560, 22}, 11, shine);
    });
}

Sprite StageFront() {
    return Shapes::Painted("menu-stage-front", 1600, 240, {40}, [](ShapeBaker& b) {
        ShapeStyle s;
        s.fill = Color::RGB8(120, 28, 60);
        s.gradient = GradientKind::Vertical;
        s.fill2 = Color::RGB8(60, 10, 40);
        b.RoundedRect({0, 0}, {1600, 240}, 12, s);
        // A row of footlights along the stage's edge.
        for (int i = 0; i < 20; ++i) {
            ShapeStyle glow;
            glow.fill = Color::RGB8(255, 230, 140);
            glow.gradient = GradientKind::Radial;
            // The outer colour has alpha 0, so the glow fades out without a visible rim; the small
            // disc after it is the bright lamp. The 20 lamps stand 80 apart, from x 40 to 1560,
            // with equal margins.
            glow.fill2 = Color::RGB8(255, 180, 60, 0);
            b.Circle({40.0f + i * 80, 40}, 26, glow);
            b.Circle({40.0f + i * 80, 40}, 9, Flat(Color::RGB8(255, 250, 220)));
        }
    });
}

Sprite Spotlight(float lean) {
    // The lean enters the key in whole hundredths, cut towards zero: 0.25 gives 25, while 0.251
    // and 0.259 share that key too. Leans meant to look different must differ by at least a
    // hundredth.
    const std::string key = "menu-spotlight-" + std::to_string(static_cast<int>(lean * 100));
    return Shapes::Painted(key, 600, 1000, {40}, [lean](ShapeBaker& b) {
        // A cone from a lamp at the top, its foot shifted sideways by `lean` of the picture's width.
        ShapeStyle s;
        s.fill = Color(1.0f, 0.96f, 0.8f, 0.02f);
        s.gradient = GradientKind::Vertical;
        s.fill2 = Color(1.0f, 0.95f, 0.75f, 0.28f);
        // The lamp moves against the lean and the foot with it. For 0.2 the top is at 240 and the
        // foot at 360, covering 190 to 530 of the 600 width. Beyond about 0.43 either way the foot
        // would run off the picture.
        const float top = 300 - lean * 300, foot = 300 + lean * 300;
        b.Polygon({{top - 30, 0}, {top + 30, 0}, {foot + 170, 1000}, {foot - 170, 1000}}, s);
    });
}

Sprite BackdropGlow() {
    return Shapes::Painted("menu-backdrop-glow", 600, 300, {20}, [](ShapeBaker& b) {
        ShapeStyle s;
        s.fill = Color(1.0f, 0.5f, 0.8f, 0.35f);
        s.gradient = GradientKind::Radial;
        s.fill2 = Color(1.0f, 0.4f, 0.7f, 0.0f);
        // The ellipse touches all four edges of the picture, so its colour must reach alpha 0
        // there or the glow would end in a hard line.
        b.Ellipse({300, 150}, {300, 150}, s);
    });
}

Sprite Sparkle() {
    ShapeStyle st;
    st.fill = Color::white;
    st.outline = 4;
    st.outlineColor = Color::RGB8(255, 190, 40);
    return Shapes::Star(36, 11, st);
}

// The fill and the rim are white and near-neutral greys, so the card brings hardly any hue of its
// own. The shadow is set 10 down, below the card.
Sprite Card() {
    ShapeStyle s;
    s.fill = Color::white;
    s.gradient = GradientKind::Vertical;
    s.fill2 = Color::RGB8(220, 220, 226);
    s.outline = 6;
    s.outlineColor = Color::RGB8(90, 90, 100);
    s.gloss = 0.3f;
    s.shadowBlur = 6;
    s.shadowOffset = {0, 10};
    s.shadowColor = Color(0, 0, 0, 0.35f);
    return Shapes::RoundedRect(240, 240, 46, s);
}
}  // namespace MenuArt
