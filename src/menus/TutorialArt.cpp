/*
 * Paints the tutorial's pictures in code. Each function gives Shapes::Painted a key, a size in
 * pixels and a painter, and the painter lays its shapes down one after another, so a later shape
 * covers an earlier one. The painters start from the shared styles, Style or Flat, and add
 * gradient, gloss or shadow where needed. Where a picture has variants, the variant is part of the
 * key, so two looks are never asked for under one name.
 */
#include "menus/TutorialArt.h"

#include <string>

#include "platform/render/Shapes.h"
#include "platform/ui/UIKit.h"

namespace TutorialArt {
namespace {
using UIKit::Palette::Navy;

// Both fill colours start out equal, so a painter that switches on a gradient only has to replace
// fill2 with the far colour.
ShapeStyle Style(Color fill, float outline = 6, Color outlineColor = Navy) {
    ShapeStyle s;
    s.fill = fill;
    s.fill2 = fill;
    s.outline = outline;
    s.outlineColor = outlineColor;
    return s;
}

// A zero outline suits small details and patches that must blend into the shape beneath them.
ShapeStyle Flat(Color fill) { return Style(fill, 0); }
}  // namespace

// The painting order is body, raised arm, head, then features; moving the head later would hide
// the eyes and mouth. The key relies on CoachFaceName giving each face a different name.
Sprite Coach(CoachFace face) {
    const std::string key = std::string("tutorial-coach-") + CoachFaceName(face);
    return Shapes::Painted(key, 360, 400, {}, [face](ShapeBaker& b) {
        const Color skin = Color::RGB8(242, 196, 158), skinDark = Color::RGB8(214, 158, 120);
        const Color grey = Color::RGB8(226, 228, 236), suit = Color::RGB8(214, 48, 60);
        // Tracksuit shoulders with white stripes and a whistle on its cord.
        ShapeStyle body = Style(suit);
        body.gradient = GradientKind::Vertical;
        body.fill2 = Color::RGB8(150, 26, 40);
        body.shadowBlur = 6;
        body.shadowOffset = {0, 6};
        // The shoulders run to y 430 in a picture 400 high, so the rounded lower corners fall
        // outside and the body looks cut off by the frame.
        b.RoundedRect({40, 290}, {280, 140}, 70, body);
        b.Capsule({92, 320}, {70, 400}, 7, Flat(Color::white));
        b.Capsule({268, 320}, {290, 400}, 7, Flat(Color::white));
        b.Polygon({{150, 290}, {210, 290}, {180, 330}}, Style(Color::white, 4));
        b.Capsule({150, 300}, {172, 350}, 3, Flat(Navy));
        b.RoundedRect({160, 344}, {34, 20}, 8, Style(Color::RGB8(200, 204, 214), 4));
        if (face == CoachFace::Pointing || face == CoachFace::Cheering) {
            // A raised arm: pointing ahead or a fist in the air.
            const bool point = face == CoachFace::Pointing;
            // Both arms start at the same shoulder point. Pointing leans out to (330, 220),
            // cheering goes higher and steeper to (318, 170), and the hand circle below is centred
            // a little above each end to cover it.
            b.Capsule({292, 330}, {point ? 330.0f : 318.0f, point ? 220.0f : 170.0f}, 26, Style(suit));
            b.Circle({point ? 330.0f : 318.0f, point ? 206.0f : 150.0f}, 30, Style(skin));
            if (point) b.Capsule({340, 196}, {352, 140}, 11, Style(skin, 5));
        }
        // Head: ears, face, bald top, grey side hair.
        b.Ellipse({92, 190}, {24, 32}, Style(skin));
        b.Ellipse({268, 190}, {24, 32}, Style(skin));
        ShapeStyle head = Style(skin);
        head.gradient = GradientKind::Vertical;
        head.fill2 = skinDark;
        b.Ellipse({180, 176}, {88, 112}, head);
        b.Ellipse({150, 96}, {26, 14}, Flat(Color(1, 1, 1, 0.45f)));
        b.Ellipse({104, 150}, {22, 44}, Style(grey, 5));
        b.Ellipse({256, 150}, {22, 44}, Style(grey, 5));
        // Brows and eyes by mood.
        const bool closed = face == CoachFace::Proud;
        // Y grows downward, so a negative lift raises the brows: the outer ends go from 146 to 136
        // when cheering.
        const float browLift = face == CoachFace::Cheering ? -10.0f : 0.0f;
        b.Capsule({126, 146 + browLift}, {164, 140 + browLift}, 9, Style(grey, 4));
        b.Capsule({196, 140 + browLift}, {234, 146 + browLift}, 9, Style(grey, 4));
        // The eyes sit 35 pixels either side of x 180, the middle of the head.
        for (float x : {145.0f, 215.0f}) {
            if (closed) {
                b.Capsule({x - 14, 170}, {x + 14, 170}, 4, Flat(Navy));
            } else {
                b.Ellipse({x, 170}, {12, 15}, Style(Color::white, 3));
                // Both pupils are shifted the same way, 2 right and 2 down, so the eyes look in
                // one direction.
                b.Circle({x + 2, 172}, 7, Flat(Navy));
            }
        }
        // Nose, moustache and mouth.
        b.Ellipse({180, 204}, {20, 24}, Style(skinDark, 4));
        // The mouth is drawn before the moustache, which reaches down to y 252 and so covers the
        // mouth's upper edge. The cheering mouth starts at 238 and ends at 286, the normal one
        // spans 246 to 270.
        if (face == CoachFace::Cheering) b.Ellipse({180, 262}, {30, 24}, Style(Color::RGB8(120, 30, 40), 5));
        else b.Ellipse({180, 258}, {26, 12}, Style(Color::RGB8(170, 50, 60), 4));
        b.Ellipse({150, 234}, {40, 18}, Style(grey, 5));
        b.Ellipse({210, 234}, {40, 18}, Style(grey, 5));
    });
}

Sprite PointingHand(bool down) {
    const std::string key = down ? "tutorial-hand-down" : "tutorial-hand";
    constexpr float H = 240;
    // The pivot lies on the fingertip, so placing the sprite at a target puts the tip there. The
    // finger's end is centred at y 28 with radius 22, which gives a tip at 6, or at 234 when
    // mirrored.
    return Shapes::Painted(key, 180, static_cast<int>(H), {100, {70.0f / 180.0f, (down ? H - 6 : 6.0f) / H}}, [down](ShapeBaker& b) {
        // Drawn pointing up; pointing down mirrors every shape top to bottom.
        auto y = [down](float v) { return down ? H - v : v; };
        // A box is given by its top edge, so mirroring must also subtract its height: the palm
        // from 100 to 200 becomes 40 to 140. Using y() here would place it a full height too low.
        auto box = [down](float top, float height) { return down ? H - top - height : top; };
        ShapeStyle s = Style(Color::white, 7);
        s.gradient = GradientKind::Vertical;
        s.fill2 = Color::RGB8(226, 232, 244);
        s.shadowBlur = 6;
        // The shadow offset is not mirrored, so it falls downward for both directions.
        s.shadowOffset = {4, 8};
        b.Capsule({70, y(28)}, {70, y(130)}, 22, s);               // index finger
        b.RoundedRect({40, box(100, 100)}, {104, 100}, 34, s);     // palm with the folded fingers
        // The three folded fingers go on after the palm, without its shadow, so only their
        // outlines set them apart from it.
        b.Capsule({96, y(112)}, {120, y(112)}, 16, Style(Color::white, 5));
        b.Capsule({104, y(136)}, {128, y(136)}, 16, Style(Color::white, 5));
        b.Capsule({100, y(160)}, {122, y(160)}, 15, Style(Color::white, 5));
        b.Ellipse({40, y(140)}, {20, 30}, s);                      // thumb
        b.RoundedRect({52, box(196, 34)}, {82, 34}, 10, Style(Color::RGB8(48, 160, 240), 6));  // cuff
    });
}

Sprite Ring() {
    return Shapes::Painted("tutorial-ring", 160, 160, {}, [](ShapeBaker& b) {
        // The fill is fully transparent, so only the white outline shows and the target stays
        // visible through the ring. Radius 70 in a 160 square leaves 10 pixels on each side for
        // it.
        ShapeStyle s = Style(Color(1, 1, 1, 0), 10, Color::white);
        b.Circle({80, 80}, 70, s);
    });
}

// Both states use the same shapes and differ only in colour and gloss, so exchanging one for the
// other does not move the mark.
Sprite GloveMark(bool filled) {
    const std::string key = filled ? "tutorial-glove-on" : "tutorial-glove-off";
    return Shapes::Painted(key, 120, 120, {}, [filled](ShapeBaker& b) {
        ShapeStyle s = Style(filled ? Color::RGB8(236, 56, 64) : Color::RGB8(90, 96, 120), 6);
        s.gradient = GradientKind::Vertical;
        s.fill2 = filled ? Color::RGB8(170, 24, 40) : Color::RGB8(64, 68, 90);
        s.gloss = filled ? 0.5f : 0;
        b.RoundedRect({24, 82}, {46, 26}, 8, s);
        // The fist overlaps the cuff by 4 pixels, from 82 to 86, which leaves no gap between them.
        // The thumb follows last so that its outline shows on the fist.
        b.Circle({62, 52}, 34, s);
        b.Circle({32, 62}, 15, s);
    });
}

Sprite JumpMark(bool filled) {
    const std::string key = filled ? "tutorial-jump-on" : "tutorial-jump-off";
    return Shapes::Painted(key, 120, 120, {}, [filled](ShapeBaker& b) {
        ShapeStyle s = Style(filled ? Color::RGB8(92, 200, 72) : Color::RGB8(90, 96, 120), 6);
        s.gloss = filled ? 0.5f : 0;
        // An upward arrow, symmetrical about x 60, with its tip at y 10 and its shaft 40 pixels
        // wide.
        b.Polygon({{60, 10}, {108, 62}, {80, 62}, {80, 108}, {40, 108}, {40, 62}, {12, 62}}, s);
    });
}

Sprite FlagMark(bool filled) {
    const std::string key = filled ? "tutorial-flag-on" : "tutorial-flag-off";
    return Shapes::Painted(key, 120, 120, {}, [filled](ShapeBaker& b) {
        // The pole keeps its colour in both states; only the cloth shows whether the mark is
        // filled. The cloth starts at x 36, the pole's right edge.
        b.Capsule({30, 14}, {30, 108}, 6, Style(Color::RGB8(220, 224, 236), 4));
        ShapeStyle s = Style(filled ? Color::RGB8(255, 206, 48) : Color::RGB8(90, 96, 120), 6);
        s.gloss = filled ? 0.5f : 0;
        b.Polygon({{36, 14}, {108, 36}, {36, 62}}, s);
    });
}

Sprite FloorGlow() {
    return Shapes::Painted("tutorial-floor-glow", 520, 160, {}, [](ShapeBaker& b) {
        ShapeStyle glow;
        glow.fill = Color(1.0f, 0.86f, 0.2f, 0.0f);
        glow.gradient = GradientKind::Radial;
        glow.fill = Color(1.0f, 0.9f, 0.3f, 0.85f);
        // The outer colour has zero alpha, so the glow fades out completely at the rim instead of
        // ending in a hard edge.
        glow.fill2 = Color(1.0f, 0.7f, 0.1f, 0.0f);
        b.Ellipse({260, 80}, {250, 74}, glow);
        // The two rings have transparent fills, so the glow painted first shows through them. All
        // three ellipses share one centre and are much wider than high, which makes the ring seem
        // to lie on the floor.
        ShapeStyle ring = Style(Color(1, 1, 1, 0), 12, Color::RGB8(255, 226, 90));
        b.Ellipse({260, 80}, {200, 52}, ring);
        ShapeStyle inner = Style(Color(1, 1, 1, 0), 6, Color::white);
        b.Ellipse({260, 80}, {150, 36}, inner);
    });
}

Sprite Chevron() {
    return Shapes::Painted("tutorial-chevron", 200, 180, {}, [](ShapeBaker& b) {
        ShapeStyle s = Style(Color::RGB8(255, 206, 48), 8);
        s.gradient = GradientKind::Vertical;
        s.fill2 = Color::RGB8(255, 140, 30);
        s.gloss = 0.5f;
        s.shadowBlur = 6;
        s.shadowOffset = {0, 8};
        // The point is at the bottom, (100, 160), and the notch at (100, 90), so the arrow points
        // down.
        b.Polygon({{20, 20}, {100, 90}, {180, 20}, {180, 80}, {100, 160}, {20, 80}}, s);
    });
}

Sprite Straw() {
    return Shapes::Painted("tutorial-straw", 80, 24, {}, [](ShapeBaker& b) {
        ShapeStyle s = Style(Color::RGB8(240, 204, 96), 3, Color::RGB8(170, 120, 40));
        // With its round ends the wisp spans x 1 to 79, nearly the full width of 80.
        b.Capsule({8, 12}, {72, 12}, 7, s);
    });
}
Sprite LightBeam() {
    return Shapes::Painted("tutorial-light-beam", 120, 300, {}, [](ShapeBaker& b) {
        // Brightest at the floor, fading upward and toward the sides.
        for (int i = 0; i < 6; ++i) {
            // Six strips share the centre x 60, with half widths falling from 60 to 15 in steps of
            // 9. At the floor each adds an alpha of 0.12, so the outer edge has one layer, while
            // the middle has six and builds up to about 0.54.
            ShapeStyle s;
            const float w = 60.0f - i * 9.0f;
            s.fill = Color(1.0f, 0.92f, 0.45f, 0.0f);
            s.gradient = GradientKind::Vertical;
            s.fill2 = Color(1.0f, 0.88f, 0.35f, 0.12f);
            b.RoundedRect({60 - w, 0}, {2 * w, 300}, w * 0.6f, s);
        }
    });
}

Sprite BubbleTail() {
    return Shapes::Painted("tutorial-bubble-tail", 60, 60, {}, [](ShapeBaker& b) {
        const Color cream = UIKit::Palette::Cream;
        // The tip is at the left, (2, 44). The outline runs round all three sides, so the
        // borderless cream patch afterwards covers it along the right side, where the tail meets
        // the bubble.
        b.Polygon({{2, 44}, {58, 8}, {58, 52}}, Style(cream, 6));
        // The side against the bubble stays open.
        b.RoundedRect({50, 14}, {10, 34}, 0, Flat(cream));
    });
}
}  // namespace TutorialArt
