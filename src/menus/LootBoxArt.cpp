/*
 * Paints the two boxes and the burst as code, each through Shapes::Painted with its own key, pixel
 * size and drawing callback. Shapes are laid down in call order, later ones covering earlier ones,
 * so moving a call changes what is hidden. In the box pictures y grows downwards. Part supplies
 * the shared look of a vertical gradient with a dark outline; only the box bodies add a shadow.
 */
#include "menus/LootBoxArt.h"

#include <cmath>

#include "platform/render/Shapes.h"
#include "platform/ui/UIKit.h"

namespace {
const Color kInk = Color::RGB8(28, 30, 70);

ShapeStyle Part(Color top, Color bottom, float outline = 6, float gloss = 0) {
    ShapeStyle st;
    st.fill = top;
    st.gradient = GradientKind::Vertical;
    st.fill2 = bottom;
    st.outline = outline;
    st.outlineColor = kInk;
    st.gloss = gloss;
    return st;
}
}  // namespace

namespace LootBoxArt {

Sprite SimpleBox() {
    return Shapes::Painted("lootbox:simple-crate", 256, 256, {}, [](ShapeBaker& b) {
        const Color blue = Color::RGB8(64, 150, 240), blueDark = Color::RGB8(26, 88, 190);
        const Color steel = Color::RGB8(214, 226, 240), steelDark = Color::RGB8(130, 150, 178);
        ShapeStyle body = Part(blue, blueDark, 8);
        body.shadowBlur = 10;
        body.shadowOffset = {0, 10};
        b.RoundedRect({28, 52}, {200, 176}, 16, body);
        // The planks: three lighter boards between darker seams.
        for (int i = 0; i < 3; ++i) {
            // The boards start at 66, 118 and 170 and are 40 high, which leaves seams of 12
            // between them.
            const float y = 66 + i * 52.0f;
            b.RoundedRect({44, y}, {168, 40}, 6, Part(Color::RGB8(96, 176, 250), Color::RGB8(52, 132, 226), 4));
        }
        // A diagonal brace across the front.
        b.Capsule({58, 206}, {198, 74}, 11, Part(Color::RGB8(44, 120, 220), Color::RGB8(30, 96, 196), 4));
        // Steel corners and rivets.
        const Vec2 corners[] = {{28, 52}, {184, 52}, {28, 184}, {184, 184}};
        for (Vec2 c : corners) {
            b.RoundedRect(c, {44, 44}, 10, Part(steel, steelDark, 5, 0.4f));
            b.Circle({c.x + 22, c.y + 22}, 6, Part(Color::RGB8(245, 248, 255), steelDark, 3));
        }
        // The top edge's highlight, so the crate reads as a box and not a panel.
        ShapeStyle lip = Part(Color::RGB8(150, 205, 255), blue, 6, 0.5f);
        // Reaches 4 past the body on both sides and, being drawn last, covers the upper edge of
        // the top plates.
        b.RoundedRect({24, 40}, {208, 30}, 12, lip);
    });
}

Sprite EpicBox() {
    return Shapes::Painted("lootbox:epic-chest", 256, 256, {}, [](ShapeBaker& b) {
        const Color purple = Color::RGB8(160, 70, 230), purpleDark = Color::RGB8(84, 28, 150);
        const Color gold = Color::RGB8(255, 214, 64), goldDark = Color::RGB8(214, 138, 24);
        ShapeStyle body = Part(purple, purpleDark, 8);
        body.shadowBlur = 10;
        body.shadowOffset = {0, 10};
        // The body starts at 112 and the lid ends at 126; the rim drawn after them, from 106 to
        // 130, hides that overlap.
        b.RoundedRect({26, 112}, {204, 120}, 16, body);
        // The domed lid.
        b.RoundedRect({20, 42}, {216, 84}, 40, Part(Color::RGB8(196, 110, 255), purple, 8, 0.45f));
        // Gold rims where lid meets body and along the foot.
        b.RoundedRect({16, 106}, {224, 24}, 10, Part(gold, goldDark, 5, 0.5f));
        b.RoundedRect({22, 212}, {212, 22}, 9, Part(gold, goldDark, 5, 0.3f));
        // Two gold straps over lid and body.
        for (float x : {56.0f, 172.0f})
            b.RoundedRect({x, 40}, {28, 194}, 8, Part(gold, goldDark, 5, 0.4f));
        // The lock plate with its keyhole, and gems on the straps.
        b.RoundedRect({100, 98}, {56, 64}, 14, Part(gold, goldDark, 6, 0.5f));
        b.Circle({128, 122}, 9, Part(kInk, kInk, 0));
        b.Polygon({{122, 126}, {134, 126}, {138, 148}, {118, 148}}, Part(kInk, kInk, 0));
        // The gems' x values are the middles of the straps: 56 + 14 and 172 + 14.
        for (Vec2 c : {Vec2{70, 74}, Vec2{186, 74}, Vec2{70, 176}, Vec2{186, 176}})
            b.Polygon({{c.x, c.y - 12}, {c.x + 11, c.y}, {c.x, c.y + 12}, {c.x - 11, c.y}},
                      Part(Color::RGB8(120, 240, 255), Color::RGB8(40, 150, 230), 3, 0.6f));
    });
}

Sprite Rays() {
    return Shapes::Painted("lootbox:rays", 512, 512, {}, [](ShapeBaker& b) {
        constexpr int kRays = 14;
        // Fourteen sectors of about 25.7 degrees; a ray reaches 0.27 of a sector to either side of
        // its middle, about 6.9 degrees, so rays fill 54 percent of the circle.
        constexpr float kPi = 3.14159265f, kSector = 2 * kPi / kRays, kHalf = kSector * 0.27f;
        const Vec2 c{256, 256};
        ShapeStyle st;
        st.fill = Color::RGB8(255, 250, 220);
        st.gradient = GradientKind::Radial;
        st.fill2 = Color::RGB8(255, 200, 60).WithAlpha(0);
        b.Shape(
            [c](Vec2 p) {
                const Vec2 v = p - c;
                const float r = v.Length();
                // Folds the angle into one sector and measures it from the sector's middle. Adding
                // a full turn first keeps fmod's input positive, as atan2 also returns negative
                // angles.
                float local = std::fmod(std::atan2(v.y, v.x) + 2 * kPi, kSector) - kSector / 2;
                // Distance to the ray's edge, negative inside: at radius 100 on the middle line it
                // is about -12.
                const float wedge = r * std::sin(std::fabs(local) - kHalf);
                // The larger of the two distances keeps only what lies inside both the ray and a
                // circle of radius 250, which stays within the 512 sprite.
                return std::max(wedge, r - 250);
            },
            {0, 0}, {512, 512}, st);
        ShapeStyle glow;
        glow.fill = Color::RGB8(255, 255, 240);
        glow.gradient = GradientKind::Radial;
        glow.fill2 = Color::RGB8(255, 220, 120).WithAlpha(0);
        b.Circle(c, 120, glow);
    });
}

}  // namespace LootBoxArt
