/*
 * Paints round achievement medallions from vector shapes and hands them out as sprites. Icon
 * checks the number and registers a painter under a key of its own; when that runs, Paint looks up
 * the milestone, lays down the disc, lets the statistic choose one picture helper and puts Tier's
 * stars on top. The helpers share a picture space of 200 by 200 with y growing downwards and draw
 * from back to front, so the order of their calls decides what covers what.
 */
#include "progression/AchievementIcons.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Shapes.h"
#include "progression/Achievements.h"

namespace {
using Achievements::Stat;
constexpr float kSize = 200;

// The same nine colours stand as hex text in Achievements::FallbackText, so one changed here has
// to change there too if icon and fallback banner are to match.
Color StatColour(Stat s) {
    switch (s) {
        case Stat::Wins: return Color::RGB8(245, 166, 35);
        case Stat::HeadHits: return Color::RGB8(232, 67, 79);
        case Stat::Trophies: return Color::RGB8(155, 89, 224);
        case Stat::Draws: return Color::RGB8(46, 155, 230);
        case Stat::LeagueWins: return Color::RGB8(255, 122, 46);
        case Stat::Goals: return Color::RGB8(61, 190, 90);
        case Stat::SpikeKnockouts: return Color::RGB8(107, 124, 153);
        case Stat::Losses: return Color::RGB8(212, 83, 158);
        case Stat::CrazyHitsInMatch: return Color::RGB8(19, 181, 177);
    }
    return Color::white;
}

Color Dark(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }

// Walks points * 2 corners in steps of 180 / points degrees, switching between the two radii. Five
// points make ten corners 36 degrees apart, and the turn of -90 puts the first tip straight up
// because y grows downwards.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points = 5, float turn = -90) {
    std::vector<Vec2> p;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = (turn + i * 180.0f / points) * kDeg2Rad;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

ShapeStyle Pict(Color outline) {
    ShapeStyle st;
    st.fill = Color::white;
    st.outline = 6;
    st.outlineColor = outline;
    return st;
}

// A boxing glove around the point c (100, 92 for the full-size picture), scaled by k.
void Glove(ShapeBaker& b, Color ink, Color fill, Vec2 c = {100, 92}, float k = 1) {
    // Maps a coordinate of the full-size glove to its place around c. With the (88, 104) and 0.78
    // that Fist passes, (70, 118) lands on (64.6, 124.28).
    auto P = [&](float x, float y) { return Vec2{c.x + (x - 100) * k, c.y + (y - 92) * k}; };
    ShapeStyle st = Pict(ink);
    st.fill = fill;
    // Thins along with the glove but stops at 3.6, so a small one keeps a visible outline.
    st.outline = 6 * std::max(k, 0.6f);
    b.RoundedRect(P(70, 118), {56 * k, 34 * k}, 8 * k, st);  // cuff
    b.Ellipse(P(100, 86), {42 * k, 40 * k}, st);             // fist
    b.Ellipse(P(62, 98), {16 * k, 24 * k}, st);              // thumb
    ShapeStyle lace = st;
    lace.fill = Color::white;
    b.Capsule(P(80, 126), P(116, 126), 5 * k, lace);
}

// A glove landing on a burst: head hits.
void Fist(ShapeBaker& b, Color ink) {
    ShapeStyle burst = Pict(ink);
    burst.fill = Color::RGB8(255, 222, 60);
    b.Polygon(StarPoints({118, 76}, 56, 30, 9, -80), burst);
    Glove(b, ink, Color::RGB8(60, 150, 240), {88, 104}, 0.78f);
}

void Trophy(ShapeBaker& b, Color ink) {
    ShapeStyle gold = Pict(ink);
    gold.fill = Color::RGB8(255, 214, 64);
    gold.gradient = GradientKind::Vertical;
    gold.fill2 = Color::RGB8(240, 150, 20);
    // Signed distance to a ring, negative inside the band: 17 from the centre gives -6, and 11 or
    // 23 gives 0. The boxes passed with it reach 28 from the centre and so hold the whole band.
    auto ring = [](Vec2 c) {
        return [c](Vec2 p) {
            const float dx = p.x - c.x, dy = p.y - c.y;
            return std::abs(std::sqrt(dx * dx + dy * dy) - 17) - 6;
        };
    };
    // The handles go first, so that the bowl covers their inner halves.
    b.Shape(ring({58, 72}), {30, 44}, {86, 100}, gold);
    b.Shape(ring({142, 72}), {114, 44}, {170, 100}, gold);
    b.Polygon({{58, 44}, {142, 44}, {132, 100}, {112, 118}, {88, 118}, {68, 100}}, gold);
    b.RoundedRect({90, 114}, {20, 22}, 3, gold);
    b.RoundedRect({66, 132}, {68, 20}, 6, gold);
}

void Equals(ShapeBaker& b, Color ink) {
    ShapeStyle st = Pict(ink);
    b.Capsule({58, 74}, {142, 74}, 15, st);
    b.Capsule({58, 114}, {142, 114}, 15, st);
}

void Flag(ShapeBaker& b, Color ink) {
    ShapeStyle pole = Pict(ink);
    b.Capsule({66, 40}, {66, 156}, 7, pole);
    ShapeStyle cloth = Pict(ink);
    cloth.fill = Color::RGB8(255, 122, 46);
    b.Polygon({{70, 44}, {150, 56}, {128, 76}, {150, 98}, {70, 94}}, cloth);
    ShapeStyle star = Pict(ink);
    star.outline = 3;
    b.Polygon(StarPoints({100, 70}, 14, 6), star);
}

void Ball(ShapeBaker& b, Color ink) {
    ShapeStyle st = Pict(ink);
    b.Circle({100, 92}, 48, st);
    ShapeStyle patch;
    patch.fill = ink;
    std::vector<Vec2> pent;
    for (int i = 0; i < 5; ++i) {
        const float a = (-90 + i * 72.0f) * kDeg2Rad;
        pent.push_back({100 + 17 * std::cos(a), 92 + 17 * std::sin(a)});
    }
    b.Polygon(pent, patch);
    for (int i = 0; i < 5; ++i) {
        const float a = (-90 + i * 72.0f) * kDeg2Rad;
        const Vec2 from{100 + 17 * std::cos(a), 92 + 17 * std::sin(a)};
        const Vec2 to{100 + 40 * std::cos(a), 92 + 40 * std::sin(a)};
        b.Capsule(from, to, 3, patch);
        // Centred 44 out with a radius of 8, these patches pass the ball's radius of 48; being in
        // the outline's ink, they merge with the rim.
        b.Circle({100 + 44 * std::cos(a), 92 + 44 * std::sin(a)}, 8, patch);
    }
}

void Spikes(ShapeBaker& b, Color ink) {
    ShapeStyle steel = Pict(ink);
    steel.fill = Color::RGB8(226, 232, 242);
    steel.gradient = GradientKind::Horizontal;
    steel.fill2 = Color::RGB8(150, 160, 180);
    for (int i = 0; i < 4; ++i) {
        // Centres fall at 52, 84, 116 and 148 with half-widths of 16, so neighbours meet at the
        // foot. The tips alternate between y 44 and 60.
        const float x = 52 + i * 32.0f;
        b.Polygon({{x - 16, 128}, {x, 44 + (i % 2) * 16.0f}, {x + 16, 128}}, steel);
    }
    ShapeStyle base = Pict(ink);
    base.fill = Color::RGB8(90, 100, 120);
    b.RoundedRect({30, 122}, {140, 24}, 6, base);
}

void Bandage(ShapeBaker& b, Color ink) {
    ShapeStyle st = Pict(ink);
    st.fill = Color::RGB8(255, 214, 170);
    // The strips cross at (100, 92). As 52 * cos 45 is about 36.8, the first runs from (63.2,
    // 55.2) to (136.8, 128.8).
    const float c = std::cos(45 * kDeg2Rad), s = std::sin(45 * kDeg2Rad);
    b.Capsule({100 - 52 * c, 92 - 52 * s}, {100 + 52 * c, 92 + 52 * s}, 20, st);
    b.Capsule({100 - 52 * c, 92 + 52 * s}, {100 + 52 * c, 92 - 52 * s}, 20, st);
    ShapeStyle pad = Pict(ink);
    pad.outline = 4;
    pad.fill = Color::RGB8(255, 240, 226);
    b.RoundedRect({86, 78}, {28, 28}, 5, pad);
}

void Bolt(ShapeBaker& b, Color ink) {
    ShapeStyle st = Pict(ink);
    st.fill = Color::RGB8(255, 228, 60);
    b.Polygon({{112, 34}, {62, 102}, {94, 102}, {82, 152}, {138, 78}, {104, 78}, {124, 34}}, st);
}

void Paint(ShapeBaker& b, int n) {
    const Achievements::Milestone m = Achievements::kMilestones[static_cast<size_t>(n)];
    const Color base = StatColour(m.stat);
    const Color ink = Dark(base, 0.35f);
    ShapeStyle disc;
    disc.fill = Color::Lerp(base, Color::white, 0.25f);
    disc.gradient = GradientKind::Vertical;
    disc.fill2 = Dark(base, 0.8f);
    disc.outline = 8;
    disc.outlineColor = ink;
    disc.gloss = 0.45f;
    disc.shadowBlur = 6;
    disc.shadowOffset = {0, 5};
    b.Circle({100, 96}, 86, disc);
    switch (m.stat) {
        case Stat::Wins: Glove(b, ink, Color::RGB8(232, 67, 79)); break;
        case Stat::HeadHits: Fist(b, ink); break;
        case Stat::Trophies: Trophy(b, ink); break;
        case Stat::Draws: Equals(b, ink); break;
        case Stat::LeagueWins: Flag(b, ink); break;
        case Stat::Goals: Ball(b, ink); break;
        case Stat::SpikeKnockouts: Spikes(b, ink); break;
        case Stat::Losses: Bandage(b, ink); break;
        case Stat::CrazyHitsInMatch: Bolt(b, ink); break;
    }
    // The step of the chain: one to four gold stars along the rim.
    const int tier = AchievementIcons::Tier(n);
    ShapeStyle star;
    star.fill = Color::RGB8(255, 226, 80);
    star.outline = 4;
    star.outlineColor = Color::RGB8(120, 60, 10);
    const float spacing = 34;
    // Centres the row on x 100: one star sits at 100, two at 83 and 117, four at 49, 83, 117 and
    // 151.
    const float x0 = 100 - spacing * (tier - 1) / 2.0f;
    for (int i = 0; i < tier; ++i) b.Polygon(StarPoints({x0 + i * spacing, 176}, 20, 9), star);
}
}  // namespace

namespace AchievementIcons {

// Counts the entries up to n that share its statistic: number 11 follows the HeadHits entries 1
// and 6, so it gives 3. This equals the step of the chain because the table lists each chain's
// targets in rising order. An n out of range gives 0.
int Tier(int n) {
    if (n < 0 || n >= Achievements::kCount) return 0;
    int tier = 1;
    for (int i = 0; i < n; ++i)
        if (Achievements::kMilestones[static_cast<size_t>(i)].stat == Achievements::kMilestones[static_cast<size_t>(n)].stat)
            ++tier;
    return tier;
}

Sprite Icon(int n) {
    if (n < 0 || n >= Achievements::kCount) return Sprite{};
    // Painted when first shown: the banner and the list hold all twenty from the start.
    return Shapes::Painted("ach:icon:" + std::to_string(n), static_cast<int>(kSize), static_cast<int>(kSize), {},
                           [n](ShapeBaker& b) { Paint(b, n); });
}

}  // namespace AchievementIcons
