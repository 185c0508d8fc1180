// The arena templates and their pictures, drawn from code (see BoxerArtPen.h) in world units.
#include "match/Arenas.h"

#include <cmath>
#include <functional>
#include <map>

#include "fighters/BoxerArtPen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Background.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldDrawable.h"

using namespace art;

namespace {

using Painter = std::function<void(Pen&)>;
// A recipe for one picture, not the picture itself: Art stores it in the registry while the tree
// is built, and ArtFor runs the painter later, from ArenaArtSprite::Awake. By then the builder
// function has returned, so a painter must capture what it needs by value.
struct ArtBake {
    float w = 1, h = 1;  // world units
    // Multiplies the world size into pixels, so it sets memory and sharpness but not the size on
    // screen. The rope picture, 88 x 9 units at 16, becomes 1408 x 144 pixels; soft glows and
    // beams get by with 4 to 8.
    float ppu = 16;      // pixels per unit of the baked picture
    Painter draw;
};

// Maps a picture's key to its recipe and is shared by all arenas. The map is created on first use
// and never deleted, so no destructor runs at exit while other static objects may still need it.
std::map<std::string, ArtBake>& Registry() {
    static auto* r = new std::map<std::string, ArtBake>();
    return *r;
}

// Turns a key into a painted sprite by looking up the recipe that Art stored. An unknown key is
// logged and gives an empty Sprite instead of stopping the match.
Sprite ArtFor(const std::string& key) {
    auto it = Registry().find(key);
    if (it == Registry().end()) {
        Log::Errorf("VESK| Arena picture '{}' is unknown", key);
        return {};
    }
    const ArtBake& a = it->second;
    // The prefix sets arena pictures apart from other names handed to Shapes::Painted, so a key
    // such as "BeachBall" can't be mixed up with a picture of the same name from elsewhere.
    const std::string full = "arena:" + key;
    // Rounding up keeps a fractional last pixel row or column inside the canvas, and the minimum
    // of 1 stops a tiny or zero size from asking for an empty bitmap.
    const int w = std::max(1, static_cast<int>(std::ceil(a.w * a.ppu)));
    const int h = std::max(1, static_cast<int>(std::ceil(a.h * a.ppu)));
    // The recipe is captured by copy, so the painter does not depend on the iterator or the
    // registry entry staying as they are.
    return Shapes::Painted(full, w, h, {a.ppu, {0.5f, 0.5f}}, [a](ShapeBaker& b) {
        // The pen's origin is the middle of the canvas. That is why painters use coordinates from
        // minus half to plus half of the size: a 40-wide tile is drawn from x = -20 to 20.
        Pen pen(b, {b.width() * 0.5f, b.height() * 0.5f}, a.ppu);
        pen.line = 0.12f;
        a.draw(pen);
    });
}

// A small deterministic scatter, so every run draws the same crowd and stars.
struct Scatter {
    // The whole state of the generator. Each draw advances it, so adding, removing or reordering a
    // draw inside a painter changes everything that is scattered after it.
    uint32_t s;
    // Multiplying by a large odd constant spreads small seeds such as 3, 7 and 9 far apart.
    // Unsigned overflow wraps by definition, so the result is well defined.
    explicit Scatter(uint32_t seed) : s(seed * 2654435761u + 1) {}
    float Next() {
        // One step of a linear congruential generator, taken modulo 2^32 by the natural wrap of
        // uint32_t.
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat in short cycles in this kind of generator, and keeps
        // 24. A float holds 24 bits exactly, so the result runs from 0 to 16777215/16777216 and
        // never reaches 1.
        return static_cast<float>((s >> 8) & 0xFFFFFF) / 16777216.0f;
    }
    // Scales one draw to the span from a to b. Callers that need an index cast the result to int
    // and pass a limit just below the count: Range(0, 3.99f) gives 0, 1, 2 or 3, even if rounding
    // lands on the upper end.
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// The position is local to the parent. Pieces placed under an object that already stands at floor
// height must therefore subtract kArenaFloorY from their world height.
GameObject* Child(GameObject* parent, const char* name, Vec2 pos = {}) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetLocalPosition(pos);
    return o;
}

// A picture under parent: key names the bake (shared by every copy), centre at pos.
SpriteRenderer* Art(GameObject* parent, const std::string& key, const ArtBake& bake, Vec2 pos, int order,
                    Color tint = Color::white) {
    // The first recipe stored under a key wins and later ones are ignored, which lets tiles share
    // one picture and lets an arena be built again. Two different pictures must therefore never
    // use the same key; the builders start their keys with a word for their theme.
    if (!Registry().count(key)) Registry()[key] = bake;
    GameObject* o = Child(parent, key.c_str(), pos);
    // The sprite stays empty here. ArenaArtSprite, added below, fills it in when it wakes, so
    // building the tree paints nothing.
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sortingLayerName = kArenaSortingLayer;
    r->sortingOrder = order;
    r->color = tint;
    // A hair larger than the picture, so tiles laid edge to edge show no seam.
    r->drawSize = {bake.w + 0.3f, bake.h + 0.3f};
    // Awake reads this key, so the code relies on Awake running after this statement and not
    // inside AddComponent. Otherwise the lookup would be made with an empty key.
    o->AddComponent<ArenaArtSprite>()->key = key;
    return r;
}

// A solid tinted rectangle (no bake).
SpriteRenderer* Block(GameObject* parent, const char* name, Vec2 centre, Vec2 size, Color c, int order) {
    // Unlike Art, this sets its sprite at once and needs neither a registry entry nor an
    // ArenaArtSprite. It suits large areas of a single colour, where the size can be anything
    // without costing pixels.
    GameObject* o = Child(parent, name, centre);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Shapes::White();
    r->drawSize = size;
    r->color = c;
    r->sortingLayerName = kArenaSortingLayer;
    r->sortingOrder = order;
    return r;
}

// Gives the object a box collider without adding a body to it. The offset shifts the box from the
// object's origin, so an object can stand on the floor line while its box reaches up or down from
// there.
void StaticBox(GameObject* o, Vec2 size, Vec2 offset, int layer) {
    o->SetLayer(layer);
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
    c->SetFriction(0.8f);
}

// Sorting orders of the arena's layers, back to front.
enum Order {
    // The wide steps leave room for pieces slotted in beside a layer, such as kNear + 2 or
    // kFloorFront - 3. Keep such offsets smaller than the gap to the next layer, or a piece jumps
    // in front of something it should stand behind.
    kFar = -1000,
    kMid = -900,
    kNear = -800,
    kBeams = -700,
    kBackFloor = -600,
    kRopes = -500,
    kFloorTop = -400,
    // Just above the floor surface, so markings lie on it, yet still behind the floor's front
    // face. The ring's floor glow uses kPitch + 1 to shine over the markings.
    kPitch = -390,
    kFloorFront = -300,
    kSide = -200,
};

// The builders fill this by position: the name, then eight colours in the order declared here. A
// new field must go after pitch, or the colours of each theme shift by one.
struct Theme {
    // Used twice by Build: as the root's name, "Map_Ring" for example, and as the prefix of the
    // floor, pitch and side picture keys. Two themes with the same name would share those
    // pictures.
    const char* name;
    Color skyTop, skyBottom;
    // Floor: the top surface band (seen slightly from above) and the front face below it.
    Color floorTop, floorTopFar, floorFront, floorFrontDark, ground;
    Color pitch;  // soccer marking colour
    Painter groundArt = nullptr;  // below the floor's front face: a 40 x 24 tile
};

constexpr float kTopBandHi = -1.4f;  // the floor surface band reaches this high behind the fighters
constexpr float kTopBandLo = -4.4f;
constexpr float kFrontLo = -12.0f;

// ------------------------------------------------------------------ shared pieces

void FloorPieces(GameObject* floor, const Theme& t, const std::string& k, const Painter& surfaceDetail,
                 const Painter& frontDetail) {
    // The surface, front and ground painters are written for this width and draw from about -20 to
    // 20. Changing it here alone would leave their details cut off or short of the tile's edge.
    const float tileW = 40.0f;
    // The theme and the detail painter are copied into the lambda, because it is stored in the
    // registry and runs long after this function's arguments are gone.
    ArtBake top{tileW, kTopBandHi - kTopBandLo, 20, [t, surfaceDetail](Pen& p) {
                    ShapeStyle s;
                    s.fill = t.floorTopFar;
                    s.fill2 = t.floorTop;
                    s.gradient = GradientKind::Vertical;
                    // A little wider than the tile, so the outermost pixels are fully covered and
                    // no soft edge shows where tiles meet.
                    p.Box({0, 0}, {40.2f, 3.0f}, 0, s);
                    // Drawn after the gradient so the theme's details lie on top. An empty painter
                    // is allowed: the test arena passes nullptr for both details.
                    if (surfaceDetail) surfaceDetail(p);
                }};
    ArtBake front{tileW, kTopBandLo - kFrontLo, 16, [t, frontDetail](Pen& p) {
                      ShapeStyle s;
                      s.fill = t.floorFront;
                      s.fill2 = t.floorFrontDark;
                      s.gradient = GradientKind::Vertical;
                      p.Box({0, 0}, {40.2f, 7.6f}, 0, s);
                      // A darker strip along the top of the front face, from 3.575 to 3.825 in a
                      // tile whose edge is at 3.8. It marks the break between the surface band and
                      // the face below it.
                      p.Box({0, 3.7f}, {40.2f, 0.25f}, 0, p.Flat(Shade(t.floorFront, 0.6f)));
                      if (frontDetail) frontDetail(p);
                  }};
    // Built even when the theme has no ground painter. That does no harm, because the loop below
    // then never hands it to Art, and so no empty painter is stored.
    ArtBake ground{tileW, 24, 8, t.groundArt};
    // Seven tiles with centres from -119.4 to 119.4. Tiles stand 39.8 apart but Art draws them
    // 40.3 wide, so neighbours overlap by half a unit.
    for (int i = -3; i <= 3; ++i) {
        // Tiles overlap a little so no seam shows between them.
        float x = i * (tileW - 0.2f);
        // The parent stands at kArenaFloorY, so that height is subtracted to keep the band at its
        // world position. Its centre is (-1.4 - 4.4) / 2 = -2.9.
        Art(floor, k + "FloorTop", top, {x, (kTopBandHi + kTopBandLo) * 0.5f - kArenaFloorY}, kFloorTop);
        Art(floor, k + "FloorFront", front, {x, (kTopBandLo + kFrontLo) * 0.5f - kArenaFloorY}, kFloorFront);
        // The tile is 24 high and hangs from the lower end of the front face: its centre is at
        // -24, so it covers -12 to -36. Themes without ground art show the plain block below
        // instead.
        if (t.groundArt) Art(floor, k + "Ground", ground, {x, kFrontLo - 12.0f - kArenaFloorY}, kFloorFront - 2);
    }
    // Plain colour behind and below the ground tiles. The centre is (-12 - 40) / 2 = -26 and the
    // height 28.1, so it runs from -11.95 to -40.05 and tucks 0.05 behind the front face. It also
    // reaches 20 units past the floor's half width on both sides.
    Block(floor, "Ground", {0, (kFrontLo - 40.0f) * 0.5f - kArenaFloorY}, {2 * kArenaFloorHalfWidth + 40, 28.0f + 0.1f},
          t.ground, kFloorFront - 3);
}

// A pitch marking on the floor surface: centre line, centre circle, goal boxes at +-33.5.
void SoccerPitch(GameObject* pitch, const Theme& t, const std::string& k) {
    // One 80-unit picture instead of repeated tiles, since the centre line and circle must appear
    // once. Its height is that of the surface band, so the markings cannot spill onto the front
    // face.
    ArtBake mark{80, kTopBandHi - kTopBandLo, 20, [t](Pen& p) {
                     ShapeStyle line = p.Flat(t.pitch);
                     float w = 0.18f;
                     p.Box({0, 0}, {0.35f, 2.8f}, 0, line);
                     // A distance function is negative inside a shape, so taking its absolute
                     // value turns the filled ellipse into a ring around its edge. The two corners
                     // passed along must enclose the ring: 7 + 0.18 = 7.18 fits in 7.5 and 1.15 +
                     // 0.18 = 1.33 fits in 1.5.
                     p.Sdf([w](Vec2 q) { return std::fabs(sdf::Ellipse(q, {0, 0}, {7.0f, 1.15f})) - w; }, {-7.5f, -1.5f},
                           {7.5f, 1.5f}, line);
                     p.Circle({0, 0}, 0.35f, line);
                     p.Box({0, 1.3f}, {79.8f, 0.3f}, 0, line);
                     p.Box({0, -1.3f}, {79.8f, 0.3f}, 0, line);
                     // Draws the box and the spot once for each end, mirrored by the sign.
                     for (float sx : {-1.0f, 1.0f}) {
                         p.Sdf([sx, w](Vec2 q) {
                                 // Centred at 30.5 with a half width of 3.2, so the box spans 27.3
                                 // to 33.7 before the line's thickness. The sign is captured by
                                 // value because the lambda outlives nothing but the loop step it
                                 // belongs to.
                                 float box = sdf::Box(q, {sx * 30.5f, 0}, {3.2f, 0.95f});
                                 return std::fabs(box) - w;
                             },
                             {sx * 30.5f - 3.6f, -1.2f}, {sx * 30.5f + 3.6f, 1.2f}, line);
                         p.Circle({sx * 24.0f, 0}, 0.3f, line);
                     }
                 }};
    Art(pitch, k + "Pitch", mark, {0, (kTopBandHi + kTopBandLo) * 0.5f - kArenaFloorY}, kPitch);
}

// Places the theme's upright piece at both ends of the arena, standing on the floor line. Both
// sides show the same picture, not mirrored, so a piece should look right from either side.
void SidePieces(GameObject* root, const std::string& k, const ArtBake& piece, float pieceCentreY) {
    GameObject* right = Child(root, "SideRight", {kArenaSidePieceX, kArenaFloorY});
    GameObject* left = Child(root, "SideLeft", {-kArenaSidePieceX, kArenaFloorY});
    for (GameObject* side : {right, left}) {
        // The box is 80 high and shifted up by 40, so its lower edge rests exactly on the floor
        // line and it blocks far above the height of the picture.
        StaticBox(side, {2.0f, 80.0f}, {0, 40.0f}, Layers::Default);
        Art(side, k + "Side", piece, {0, pieceCentreY}, kSide);
    }
}

// A large dark sheet, 72 percent opaque, at the arena's top sorting order. It starts inactive, and
// its tag lets other code find it and switch it on.
void MapBlack(GameObject* root) {
    GameObject* black = Child(root, "MapBlack");
    black->SetTag("MapBlack");
    auto* r = black->AddComponent<SpriteRenderer>();
    r->sprite = Shapes::White();
    r->drawSize = {400, 200};
    r->color = Color(0, 0, 0, 0.72f);
    r->sortingLayerName = kArenaSortingLayer;
    r->sortingOrder = kArenaTopSortingOrder;
    black->SetLocalPosition({0, 10});
    black->SetActive(false);
}

// The common tree; the theme's builders fill the decor, lights, crowd, floor details and sides.
struct ArenaParts {
    // Parents for a theme's pieces, grouped so that a whole group can be switched on or off at
    // once. A piece's parent thus decides when it is visible, while its sorting order decides what
    // it covers.
    GameObject* decor;
    GameObject* floor;
    // This and the two pointers below are null until Tail has run, so nothing may be attached to
    // them earlier.
    GameObject* lights;
    GameObject* crowd;
    GameObject* pitch;
};

// Children 6 to 11 after the theme's side pieces.
void Tail(GameObject* root, ArenaParts& parts, const Theme& t) {
    // An empty object that marks the floor's height.
    Child(root, "Level_Line", {0, kArenaFloorY});
    GameObject* bgObj = Child(root, "Background");
    auto* bg = bgObj->AddComponent<Background>();
    bg->top = t.skyTop;
    bg->bottom = t.skyBottom;
    bg->order = -100;
    // Lights and Crowd sit at the root's origin, as Decor does, so their pieces are placed by
    // heights measured from the root. The pitch object stands at floor height instead, and
    // SoccerPitch subtracts kArenaFloorY to make up for it.
    parts.lights = Child(root, "Lights");
    parts.crowd = Child(root, "Crowd");
    parts.pitch = Child(root, "SoccerPitch", {0, kArenaFloorY});
}

using Filler = std::function<void(ArenaParts&)>;

// Assembles the tree shared by all themes and calls the theme's filler in between. The steps
// depend on each other: Tail creates the lights, crowd and pitch parents, so it must come before
// SoccerPitch and the filler. The filler runs before Build returns, so it may capture the caller's
// locals by reference, unlike a painter.
void Build(GameObject* root, const Theme& t, const ArtBake& side, float sideCentreY, const Painter& surface,
           const Painter& front, const Filler& fill) {
    root->SetName(std::string("Map_") + t.name);
    const std::string k = t.name;
    // The order in which children are created here fixes their positions under the root: SpawnLeft
    // 0, Decor 1, SpawnRight 2, Floor 3, the right side 4, the left side 5, then those from Tail
    // and last MapBlack at 11. Insert new children at the end to keep these numbers.
    Child(root, "SpawnLeft", {-kArenaSpawnX, kArenaSpawnY});
    GameObject* decor = Child(root, "Decor");
    Child(root, "SpawnRight", {kArenaSpawnX, kArenaSpawnY});
    GameObject* floor = Child(root, "Floor", {0, kArenaFloorY});
    // The box is 20 thick and shifted down by 10, so its upper face lies exactly on the floor
    // line. The thickness leaves room below the surface for a fast body.
    StaticBox(floor, {2 * kArenaFloorHalfWidth, 20.0f}, {0, -10.0f}, Layers::Ground);
    for (float sx : {-1.0f, 1.0f}) {
        // Each wall is 2 wide, so moving its centre 1 unit outward puts its inner face exactly at
        // kArenaOuterWallX.
        GameObject* wall = Child(floor, sx < 0 ? "WallLeft" : "WallRight", {sx * (kArenaOuterWallX + 1), 0});
        // Shifted up by half its height, so the wall rises from the floor line to 120 above it.
        // The walls go on the Default layer and the floor on Ground, which lets a query for ground
        // ignore them.
        StaticBox(wall, {2.0f, 120.0f}, {0, 60.0f}, Layers::Default);
    }
    FloorPieces(floor, t, k, surface, front);
    SidePieces(root, k, side, sideCentreY);
    ArenaParts parts{decor, floor, nullptr, nullptr, nullptr};
    Tail(root, parts, t);
    SoccerPitch(parts.pitch, t, k);
    fill(parts);
    // The markings are built with each arena but start hidden; they show once something activates
    // this object.
    parts.pitch->SetActive(false);
    MapBlack(root);
}

// ------------------------------------------------------------------ the ring under spotlights

void CrowdRows(Pen& p, uint32_t seed, float w, float h, Color back, float dim) {
    // The seed fixes the whole picture. Calls with the same arguments draw the same people.
    Scatter r(seed);
    p.Box({0, 0}, {w + 0.2f, h + 0.2f}, 0, p.Flat(back));
    const int rows = 6;
    // Goes from the top row down, so each nearer row is painted over the one behind it and hides
    // its lower part.
    for (int row = rows - 1; row >= 0; --row) {
        // With a height of 18, row 0 stands at -7.4 and the rows are 16 / 6, about 2.67, apart,
        // which puts row 5 at about 5.93.
        float y = -h * 0.5f + 1.6f + row * (h - 2.0f) / rows;
        // Rows farther back are darker. With dim at 0.75, row 0 gets 0.75 * 1.0 = 0.75 and row 5
        // gets 0.75 * 0.625, about 0.47.
        float shade = dim * (0.55f + 0.45f * (1.0f - row / static_cast<float>(rows)));
        // Tier step.
        p.Box({0, y - 1.0f}, {w + 0.2f, 0.35f}, 0, p.Flat(Shade(back, 1.5f)));
        // The step itself is random, so the heads don't line up in columns. It averages 1.25
        // units, or about 48 people in a row 60 wide.
        for (float x = -w * 0.5f + 0.6f; x < w * 0.5f; x += r.Range(1.05f, 1.45f)) {
            float hx = x + r.Range(-0.15f, 0.15f);
            float hy = y + r.Range(-0.1f, 0.25f);
            Color shirt = Color::RGB8(static_cast<int>(r.Range(60, 230)), static_cast<int>(r.Range(40, 200)),
                                      static_cast<int>(r.Range(60, 230)));
            Color skin = Mixc(Color::RGB8(255, 214, 170), Color::RGB8(110, 70, 40), r.Next());
            p.Box({hx, hy - 0.15f}, {1.0f, 1.0f}, 0.4f, p.Flat(Shade(shirt, shade)));
            p.Circle({hx, hy + 0.65f}, 0.36f, p.Flat(Shade(skin, shade)));
            // About one in four raises an arm. The side is drawn only for those, so changing the
            // chance also changes everyone who comes after.
            if (r.Next() < 0.25f) {  // a raised arm
                float side = r.Next() < 0.5f ? -1.0f : 1.0f;
                p.Capsule({hx + side * 0.4f, hy + 0.2f}, {hx + side * 0.6f, hy + 1.3f}, 0.13f, p.Flat(Shade(skin, shade)));
            }
        }
    }
}

void BuildRing(GameObject* root) {
    Theme t{"Ring",
                  Color::RGB8(8, 10, 30),
                  Color::RGB8(46, 20, 70),
                  Color::RGB8(236, 238, 246),
                  Color::RGB8(196, 202, 222),
                  Color::RGB8(200, 30, 45),
                  Color::RGB8(120, 12, 26),
                  Color::RGB8(20, 16, 30),
                  Color::RGB8(255, 255, 255)};
    // A reference to the same theme, so the painter assigned through it is part of t. It must be
    // set before Build is called, since FloorPieces copies the theme into its painters and reads
    // groundArt.
    Theme& tt = t;
    tt.groundArt = [](Pen& p) {
        p.Box({0, 0}, {40.4f, 24.2f}, 0, p.Flat(Color::RGB8(20, 16, 30)));
        // The front row's heads and shoulders, seen from behind, lit from the ring.
        Scatter r(3);
        // Runs slightly past the tile's half width of 20, so a figure can be cut by the right edge
        // instead of leaving a gap there.
        for (float x = -19; x < 20.5f; x += r.Range(2.6f, 3.4f)) {
            Color c = Mixc(Color::RGB8(40, 34, 60), Color::RGB8(60, 44, 70), r.Next());
            // One random height moves shoulders, head and highlight together, so the figure stays
            // in one piece.
            float h = r.Range(-0.4f, 0.4f);
            p.Box({x, 7.0f + h}, {2.6f, 4.0f}, 1.1f, p.Flat(c));
            p.Circle({x, 9.6f + h}, 1.0f, p.Flat(Shade(c, 0.8f)));
            p.Capsule({x - 0.6f, 10.45f + h}, {x + 0.6f, 10.45f + h}, 0.12f, p.Flat(Color(1, 0.95f, 0.8f, 0.35f)));
        }
    };
    // Build gets 3.6 as the centre height, so this 14-high picture reaches from 3.4 below the
    // floor line to 10.6 above it. The foot thus stands in the visible surface band and not on its
    // far edge.
    ArtBake post{3.0f, 14.0f, 24, [](Pen& p) {
                     ShapeStyle metal = p.Lit(Color::RGB8(200, 205, 215), 0.4f);
                     metal.gloss = 0.6f;
                     p.Box({0, 0.3f}, {0.9f, 13.0f}, 0.3f, metal);
                     // Pads at even steps of 3.2. They are drawn after the metal so that they wrap
                     // over it.
                     for (float y : {-2.2f, 1.0f, 4.2f}) {
                         ShapeStyle pad = p.Lit(Color::RGB8(30, 80, 200), 0.3f);
                         pad.gloss = 0.6f;
                         p.Box({0, y}, {2.4f, 1.6f}, 0.5f, pad);
                     }
                     p.Box({0, -6.5f}, {2.8f, 0.8f}, 0.2f, p.Lit(Color::RGB8(60, 60, 70), 0.2f));
                 }};
    Painter canvas = [](Pen& p) {
        // Nearly transparent, so the gradient of the floor surface still shows through the slanted
        // creases.
        ShapeStyle s = p.Flat(Color(0.55f, 0.6f, 0.75f, 0.18f));
        for (float x = -20; x <= 20; x += 5) p.Capsule({x, -1.5f}, {x + 0.8f, 1.5f}, 0.04f, s);
    };
    Painter apron = [](Pen& p) {
        ShapeStyle gold = p.Lit(Color::RGB8(255, 205, 60), 0.3f);
        // Reaches 2.4 from the centre, while the white bars on both sides start at 11 - 6 = 5, so
        // the star stands clear of them.
        p.Star({0, 0.2f}, 2.4f, 1.0f, 0, gold);
        p.Box({-11, 0.2f}, {12.0f, 0.5f}, 0.2f, p.Flat(Color::RGB8(255, 255, 255, 200)));
        p.Box({11, 0.2f}, {12.0f, 0.5f}, 0.2f, p.Flat(Color::RGB8(255, 255, 255, 200)));
        p.Box({0, -3.2f}, {40.2f, 0.6f}, 0, p.Flat(Color::RGB8(30, 60, 170)));
    };
    Build(root, t, post, 3.6f, canvas, apron, [&t](ArenaParts& a) {
        // Crowd in the dark, tiers rising behind the ring.
        ArtBake crowd{60, 18, 12, [](Pen& p) { CrowdRows(p, 7, 60, 18, Color::RGB8(26, 22, 44), 0.75f); }};
        // Five tiles 60 apart cover -150 to 150. They share one key, so the crowd is painted from
        // one recipe and repeated.
        for (int i = -2; i <= 2; ++i) Art(a.decor, "RingCrowd", crowd, {i * 60.0f, 7.0f}, kMid);
        Block(a.decor, "RingWall", {0, 30.0f}, {400, 26}, Color::RGB8(14, 12, 30), kFar);
        // Barrier between crowd and ring.
        ArtBake barrier{60, 3, 14, [](Pen& p) {
                            p.Box({0, 0}, {60.2f, 3.0f}, 0, p.Lit(Color::RGB8(40, 40, 70), 0.2f));
                            for (float x = -25; x <= 25; x += 10)
                                p.Box({x, 0}, {7.0f, 1.6f}, 0.3f, p.Flat(Color::RGB8(255, 255, 255, 40)));
                        }};
        for (int i = -2; i <= 2; ++i) Art(a.decor, "RingBarrier", barrier, {i * 60.0f, -1.4f}, kNear);
        // Ropes between the posts, behind the fighters.
        ArtBake ropes{88, 9, 16, [](Pen& p) {
                          const Color cols[3] = {Color::RGB8(230, 40, 50), Color::RGB8(245, 245, 250),
                                                 Color::RGB8(40, 80, 220)};
                          // The picture is centred on the middle rope, with the others 3 below and
                          // 3 above it. Both ends stop at 43.8, inside the half width of 44, so
                          // the outline has room.
                          for (int i = 0; i < 3; ++i) {
                              ShapeStyle s = p.Lit(cols[i], 0.35f);
                              s.outline = p.L(0.08f);
                              p.Capsule({-43.8f, -3.0f + i * 3.0f}, {43.8f, -3.0f + i * 3.0f}, 0.28f, s);
                          }
                          for (float x : {-15.0f, 15.0f})
                              p.Box({x, 0}, {0.5f, 6.4f}, 0.2f, p.Flat(Color::RGB8(255, 255, 255, 170)));
                      }};
        Art(a.decor, "RingRopes", ropes, {0, 3.8f}, kRopes);
        // The lighting truss and its lamps; spotlight cones fall on the ring.
        ArtBake truss{120, 4, 12, [](Pen& p) {
                          ShapeStyle bar = p.Lit(Color::RGB8(120, 125, 140), 0.3f);
                          p.Box({0, 1.0f}, {120, 0.5f}, 0.2f, bar);
                          p.Box({0, -1.0f}, {120, 0.5f}, 0.2f, bar);
                          // Each brace leans one unit to the right as it rises from the lower bar
                          // to the upper one, and a new one starts every 2 units.
                          for (float x = -59; x < 60; x += 2)
                              p.Capsule({x, -1.0f}, {x + 1.0f, 1.0f}, 0.09f, p.Flat(Color::RGB8(120, 125, 140)));
                          // Nine lamps, from -50 to 50. The step of 12.5 is exact in a float, so
                          // the last lamp is not lost to rounding.
                          for (float x = -50; x <= 50; x += 12.5f) {
                              p.Box({x, -1.9f}, {1.6f, 1.5f}, 0.4f, p.Lit(Color::RGB8(40, 40, 50), 0.3f));
                              p.Circle({x, -2.6f}, 0.6f, p.Flat(Color::RGB8(255, 250, 220)));
                          }
                      }};
        Art(a.decor, "RingTruss", truss, {0, 40.0f}, kNear);
        ArtBake beam{24, 44, 6, [](Pen& p) {
                         ShapeStyle s;
                         s.fill = Color(1.0f, 0.97f, 0.85f, 0.22f);
                         s.fill2 = Color(1.0f, 0.97f, 0.85f, 0.02f);
                         s.gradient = GradientKind::Vertical;
                         // A cone 2 wide at the lamp and 23 wide at the bottom. Placed at height
                         // 15.5, its upper end is at 37.5, about level with the bulbs at 40 - 2.6
                         // = 37.4.
                         p.Poly({{-1.0f, 22}, {1.0f, 22}, {11.5f, -22}, {-11.5f, -22}}, s);
                     }};
        // These positions are multiples of the lamp spacing of 12.5, so every cone hangs under a
        // lamp.
        for (float x : {-25.0f, 0.0f, 25.0f}) Art(a.lights, "RingBeam", beam, {x, 15.5f}, kBeams);
        // Floor glow under the spots.
        ArtBake glow{30, 3, 8, [](Pen& p) {
                         ShapeStyle s;
                         s.fill = Color(1, 1, 0.9f, 0.35f);
                         s.fill2 = Color(1, 1, 0.9f, 0);
                         // The radial fade ends in full transparency, so the glow has no visible
                         // rim on the canvas.
                         s.gradient = GradientKind::Radial;
                         p.Ellipse({0, 0}, {14.5f, 1.4f}, s);
                     }};
        // Lies at -2.9, the middle of the surface band, directly below the three cones.
        for (float x : {-25.0f, 0.0f, 25.0f}) Art(a.lights, "RingGlow", glow, {x, -2.9f}, kPitch + 1);
        // Banners hanging from the truss (hidden in Soccer).
        ArtBake banner{5, 9, 16, [](Pen& p) {
                           ShapeStyle s = p.Lit(Color::RGB8(200, 30, 45), 0.3f);
                           p.Poly({{-2.3f, 4.3f}, {2.3f, 4.3f}, {2.3f, -2.8f}, {0, -4.3f}, {-2.3f, -2.8f}}, s);
                           p.Star({0, 0.6f}, 1.6f, 0.7f, 0, p.Lit(Color::RGB8(255, 210, 60), 0.3f));
                       }};
        // The second design needs a key of its own below, since under a shared key the registry
        // would keep the first recipe for both.
        ArtBake banner2{5, 9, 16, [](Pen& p) {
                            ShapeStyle s = p.Lit(Color::RGB8(40, 80, 220), 0.3f);
                            p.Poly({{-2.3f, 4.3f}, {2.3f, 4.3f}, {2.3f, -2.8f}, {0, -4.3f}, {-2.3f, -2.8f}}, s);
                            p.Circle({0, 0.6f}, 1.4f, p.St(Color::RGB8(255, 255, 255)));
                            p.Circle({0, 0.6f}, 0.7f, p.St(Color::RGB8(230, 40, 50)));
                        }};
        // Alternates the two designs. For a negative odd i, i % 2 is -1, which still counts as
        // true, so the pattern holds on the left side too. The shift of 6.25 hangs the banners
        // midway between lamps.
        for (int i = -4; i <= 4; ++i)
            Art(a.crowd, i % 2 ? "RingBannerB" : "RingBannerA", i % 2 ? banner2 : banner, {i * 12.5f + 6.25f, 33.0f},
                kNear + 1);
        (void)t;
    });
}

// ------------------------------------------------------------------ a city rooftop at dusk

void Skyline(Pen& p, uint32_t seed, float w, float h, Color body, Color window, float windowChance) {
    // Draws one strip of city from left to right; seed, colours and window chance are what make
    // the far and near strips differ.
    Scatter r(seed);
    float x = -w * 0.5f;
    // Places buildings until the right edge is passed. The last one may reach beyond the picture,
    // so the strip has no empty end.
    while (x < w * 0.5f) {
        float bw = r.Range(4.0f, 9.0f);
        // Between 35 and 95 percent of the picture's height, so 10.5 to 28.5 for a strip 30 high.
        // A mast or rooftop box on a very tall building can pass the upper edge.
        float bh = r.Range(h * 0.35f, h * 0.95f);
        float cx = x + bw * 0.5f;
        float base = -h * 0.5f;
        p.Box({cx, base + bh * 0.5f}, {bw, bh}, 0.0f, p.Flat(body));
        if (r.Next() < 0.3f) p.Box({cx, base + bh + 0.8f}, {bw * 0.5f, 1.6f}, 0, p.Flat(body));
        if (r.Next() < 0.25f) p.Capsule({cx, base + bh}, {cx, base + bh + 4.0f}, 0.12f, p.Flat(body));
        // Walks a grid with a margin to the walls and the roof. A draw is spent on every window,
        // lit or dark, so the chance changes which windows glow but not the shape of the
        // buildings.
        for (float wy = base + 1.5f; wy < base + bh - 1.0f; wy += 1.6f)
            for (float wx = cx - bw * 0.5f + 0.9f; wx < cx + bw * 0.5f - 0.6f; wx += 1.3f)
                if (r.Next() < windowChance) p.Box({wx, wy}, {0.6f, 0.8f}, 0.05f, p.Flat(window));
        // The gap keeps neighbours from merging into one block. It uses a draw of its own, after
        // the windows.
        x += bw + r.Range(0.1f, 1.2f);
    }
}

void BuildRooftop(GameObject* root) {
    Theme t{"Rooftop",
                  Color::RGB8(44, 30, 96),
                  Color::RGB8(255, 140, 90),
                  Color::RGB8(120, 110, 126),
                  Color::RGB8(92, 84, 104),
                  Color::RGB8(168, 80, 62),
                  Color::RGB8(90, 40, 40),
                  Color::RGB8(40, 26, 40),
                  Color::RGB8(255, 240, 200)};
    Theme& tt = t;
    tt.groundArt = [](Pen& p) {
        p.Box({0, 0}, {40.4f, 24.2f}, 0, p.Flat(Color::RGB8(70, 36, 46)));
        Scatter r(19);
        // Six rows, from 9.5 down to -10.5, by ten columns, from -18 to 18. The outer columns are
        // 2 units from the tile's edge, half the spacing of 4, so the grid runs on evenly into the
        // next tile apart from the small overlap.
        for (float y = 9.5f; y > -12; y -= 4.0f)
            for (float x = -18; x < 20; x += 4.0f) {
                bool lit = r.Next() < 0.45f;
                p.Box({x, y}, {2.2f, 2.6f}, 0.2f, p.Flat(lit ? Color::RGB8(255, 206, 120) : Color::RGB8(40, 24, 40)));
                p.Box({x, y - 1.5f}, {2.8f, 0.35f}, 0.1f, p.Flat(Color::RGB8(120, 80, 80)));
            }
    };
    ArtBake chimney{5.0f, 12.0f, 20, [](Pen& p) {
                        ShapeStyle brick = p.Lit(Color::RGB8(170, 76, 58), 0.2f);
                        p.Box({0, -0.5f}, {4.0f, 10.6f}, 0.1f, brick);
                        // Twelve courses, 0.85 apart, from -5.5 up to 3.85.
                        for (int row = 0; row < 12; ++row) {
                            float y = -5.5f + row * 0.85f;
                            p.Box({0, y}, {3.8f, 0.07f}, 0, p.Flat(Color::RGB8(110, 46, 40)));
                            // Every second course starts 0.6 later, half a brick of 1.2, so the
                            // upright joints are staggered as in a real wall.
                            for (float x = -1.4f + (row % 2) * 0.6f; x < 1.8f; x += 1.2f)
                                p.Box({x, y + 0.42f}, {0.07f, 0.8f}, 0, p.Flat(Color::RGB8(110, 46, 40)));
                        }
                        // Drawn last and wider than the shaft, so it covers the upper end of the
                        // brickwork.
                        p.Box({0, 5.2f}, {4.8f, 1.0f}, 0.2f, p.Lit(Color::RGB8(90, 90, 100), 0.3f));
                    }};
    Painter roof = [](Pen& p) {
        Scatter r(11);
        // Dark specks of varying size and strength that give the flat surface some grain.
        for (int i = 0; i < 140; ++i)
            p.Circle({r.Range(-20, 20), r.Range(-1.4f, 1.4f)}, r.Range(0.05f, 0.12f),
                     p.Flat(Color(0, 0, 0, r.Range(0.1f, 0.25f))));
        p.Box({0, 1.2f}, {40.2f, 0.2f}, 0, p.Flat(Color(1, 1, 1, 0.12f)));
    };
    Painter parapet = [](Pen& p) {
        p.Box({0, 3.3f}, {40.2f, 0.9f}, 0, p.Lit(Color::RGB8(150, 150, 160), 0.2f));
        // The same staggered brick pattern as on the chimney, with courses of 1 and bricks of 2
        // units: odd rows shift by 1.
        for (int row = 0; row < 6; ++row) {
            float y = 2.4f - row * 1.0f;
            p.Box({0, y}, {40.2f, 0.08f}, 0, p.Flat(Color::RGB8(100, 44, 40)));
            for (float x = -19.5f + (row % 2) * 1.0f; x < 20; x += 2.0f)
                p.Box({x, y - 0.5f}, {0.08f, 1.0f}, 0, p.Flat(Color::RGB8(100, 44, 40)));
        }
    };
    Build(root, t, chimney, 5.0f, roof, parapet, [](ArenaParts& a) {
        ArtBake sun{24, 24, 6, [](Pen& p) {
                        ShapeStyle halo;
                        halo.fill = Color(1, 0.85f, 0.5f, 0.5f);
                        halo.fill2 = Color(1, 0.6f, 0.4f, 0);
                        // Fades to nothing at a radius of 11.8, inside the canvas half size of 12,
                        // so the square edge of the picture does not show in the sky.
                        halo.gradient = GradientKind::Radial;
                        p.Circle({0, 0}, 11.8f, halo);
                        ShapeStyle s;
                        s.fill = Color::RGB8(255, 236, 150);
                        s.fill2 = Color::RGB8(255, 130, 70);
                        s.gradient = GradientKind::Vertical;
                        p.Circle({0, 0}, 6.0f, s);
                    }};
        Art(a.decor, "RoofSun", sun, {18, 12}, kFar);
        ArtBake clouds{60, 10, 6, [](Pen& p) {
                           ShapeStyle s = p.Flat(Color(1.0f, 0.7f, 0.75f, 0.45f));
                           for (float x : {-22.0f, -4.0f, 16.0f}) {
                               p.Capsule({x - 6, 0.5f}, {x + 6, 0.5f}, 1.2f, s);
                               p.Capsule({x - 3, 2.0f}, {x + 4, 2.0f}, 1.3f, s);
                           }
                       }};
        // One order above the sun, so the clouds drift across its face. The strips are shifted by
        // 10.
        for (int i = -2; i <= 2; ++i) Art(a.decor, "RoofClouds", clouds, {i * 60.0f + 10, 32}, kFar + 1);
        ArtBake far{60, 30, 6, [](Pen& p) {
                        Skyline(p, 3, 60, 30, Color::RGB8(96, 62, 120), Color::RGB8(255, 200, 140, 150), 0.25f);
                    }};
        for (int i = -2; i <= 2; ++i) Art(a.decor, "RoofFar", far, {i * 60.0f, 12.0f}, kMid);
        ArtBake nearCity{60, 26, 10, [](Pen& p) {
                             Skyline(p, 9, 60, 26, Color::RGB8(50, 32, 70), Color::RGB8(255, 214, 110), 0.35f);
                         }};
        // Shifted by 20 against the far strip, so the joins and repeats of the two strips don't
        // fall on the same spot.
        for (int i = -2; i <= 2; ++i) Art(a.decor, "RoofNear", nearCity, {i * 60.0f + 20, 9.0f}, kNear);
        // Water tower and a billboard on the neighbouring roofs.
        ArtBake tower{10, 18, 16, [](Pen& p) {
                          ShapeStyle wood = p.Lit(Color::RGB8(150, 90, 60), 0.2f);
                          for (float x : {-3.0f, 3.0f}) p.Box({x, -5.0f}, {0.5f, 8.0f}, 0, p.Lit(Color::RGB8(70, 60, 70), 0.2f));
                          // This brace and the next cross between the legs.
                          p.Capsule({-3, -6}, {3, -2}, 0.12f, p.Flat(Color::RGB8(70, 60, 70)));
                          p.Capsule({3, -6}, {-3, -2}, 0.12f, p.Flat(Color::RGB8(70, 60, 70)));
                          p.Box({0, 2.5f}, {8.0f, 7.0f}, 0.6f, wood);
                          for (float y : {0.0f, 2.5f, 5.0f}) p.Box({0, y}, {8.0f, 0.25f}, 0, p.Flat(Color::RGB8(60, 50, 60)));
                          p.Poly({{-4.4f, 6.0f}, {4.4f, 6.0f}, {0, 8.8f}}, p.Lit(Color::RGB8(90, 70, 80), 0.2f));
                      }};
        // In front of the near skyline but behind the roof pieces at kBackFloor, so it reads as
        // standing on a neighbouring building.
        Art(a.decor, "RoofTower", tower, {-30, 6.0f}, kNear + 2);
        ArtBake board{22, 12, 12, [](Pen& p) {
                          for (float x : {-7.0f, 7.0f}) p.Box({x, -4.0f}, {0.5f, 4.0f}, 0, p.Flat(Color::RGB8(60, 50, 70)));
                          p.Box({0, 1.5f}, {21, 7.5f}, 0.3f, p.Lit(Color::RGB8(255, 90, 120), 0.2f));
                          p.Star({-6.0f, 1.5f}, 2.6f, 1.1f, 0, p.St(Color::RGB8(255, 230, 90)));
                          ShapeStyle glove = p.Lit(Color::RGB8(220, 30, 40), 0.3f);
                          glove.gloss = 0.7f;
                          p.Circle({3.5f, 1.5f}, 2.4f, glove);
                          p.Box({6.6f, 1.5f}, {1.6f, 2.6f}, 0.4f, p.St(Color::RGB8(250, 250, 250)));
                      }};
        Art(a.decor, "RoofBoard", board, {34, 10.0f}, kNear + 2);
        // String lights across the roof (hidden in Soccer).
        ArtBake bulbs{90, 8, 14, [](Pen& p) {
                          const Color cols[4] = {Color::RGB8(255, 220, 90), Color::RGB8(255, 120, 120),
                                                 Color::RGB8(120, 220, 255), Color::RGB8(170, 255, 140)};
                          std::vector<Vec2> wire;
                          for (int i = 0; i <= 60; ++i) {
                              float x = -44.0f + i * (88.0f / 60);
                              // A parabola for the sagging wire: at x = -44 and 44 the bracket is
                              // 0 and y is 3.5, in the middle it is 1 and y is -2.
                              float y = 3.5f - 5.5f * (1 - (x / 44) * (x / 44));
                              wire.push_back({x, y});
                          }
                          // Starts at 1 because each segment joins a point to the one before it;
                          // 61 points give 60 segments.
                          for (size_t i = 1; i < wire.size(); ++i) p.Capsule(wire[i - 1], wire[i], 0.06f, p.Flat(Color::RGB8(30, 20, 30)));
                          // Every third point, from 2 to 59, carries a bulb, 20 in all. For the
                          // colour, i / 3 counts 0, 1, 2 and so on, and the remainder cycles
                          // through the four colours.
                          for (size_t i = 2; i < wire.size(); i += 3) {
                              Color c = cols[(i / 3) % 4];
                              ShapeStyle glow;
                              glow.fill = c.WithAlpha(0.5f);
                              glow.fill2 = c.WithAlpha(0);
                              glow.gradient = GradientKind::Radial;
                              // The glow comes first so the bulb lies on top of it. Both hang 0.4
                              // below the wire.
                              p.Circle(wire[i] - Vec2{0, 0.4f}, 1.1f, glow);
                              p.Circle(wire[i] - Vec2{0, 0.4f}, 0.35f, p.St(c, 0.06f));
                          }
                      }};
        // Attached to the crowd group although it is no crowd, so that it is switched off together
        // with the spectators' things in other themes.
        Art(a.crowd, "RoofBulbs", bulbs, {0, 15.0f}, kBeams);
        // Vents and a door hut at the back of the roof.
        ArtBake hut{10, 8, 16, [](Pen& p) {
                        p.Box({0, -0.5f}, {8.0f, 6.5f}, 0.2f, p.Lit(Color::RGB8(130, 120, 140), 0.2f));
                        p.Box({0, 3.0f}, {9.0f, 0.8f}, 0.2f, p.Lit(Color::RGB8(80, 70, 90), 0.2f));
                        p.Box({-1.5f, -1.2f}, {2.4f, 5.0f}, 0.2f, p.Lit(Color::RGB8(90, 60, 50), 0.2f));
                        p.Box({2.2f, 0.5f}, {2.0f, 1.6f}, 0.1f, p.St(Color::RGB8(255, 220, 120)));
                    }};
        Art(a.decor, "RoofHut", hut, {-18, 2.0f}, kBackFloor);
        ArtBake vent{5, 4, 16, [](Pen& p) {
                         ShapeStyle m = p.Lit(Color::RGB8(170, 175, 185), 0.4f);
                         m.gloss = 0.5f;
                         p.Box({0, -0.5f}, {4.4f, 2.6f}, 0.3f, m);
                         for (int i = 0; i < 4; ++i) p.Box({-1.3f + i * 0.85f, -0.5f}, {0.3f, 1.8f}, 0.1f, p.Flat(Color::RGB8(90, 95, 110)));
                         p.Capsule({1.5f, 0.8f}, {1.5f, 1.8f}, 0.25f, m);
                     }};
        // Both vents use the same key, so the second costs another object but no new picture.
        Art(a.decor, "RoofVent", vent, {21, -0.3f}, kBackFloor);
        Art(a.decor, "RoofVent", vent, {-58, -0.3f}, kBackFloor);
    });
}

// ------------------------------------------------------------------ a beach at noon

ArtBake PalmTree() {
    // Returns a recipe for Build's side piece. Placed at a centre height of 8, the 24-high picture
    // puts the trunk's base at -11 + 8 = 3 below the floor line, inside the surface band.
    return {14.0f, 24.0f, 14, [](Pen& p) {
                ShapeStyle trunk = p.Lit(Color::RGB8(170, 120, 70), 0.2f);
                std::vector<Vec2> pts;
                for (int i = 0; i <= 10; ++i) {
                    float t = i / 10.0f;
                    // The trunk climbs from -11 to 7 while the sine bends it to the right, ending
                    // almost 2 units off centre.
                    pts.push_back({std::sin(t * 1.6f) * 2.0f, -11.0f + t * 18.0f});
                }
                // Gets thinner on the way up, from 0.72 for the first segment to 0.45 for the
                // tenth.
                for (size_t i = 1; i < pts.size(); ++i) p.Capsule(pts[i - 1], pts[i], 0.75f - i * 0.03f, trunk);
                for (size_t i = 1; i < pts.size(); ++i)
                    p.Capsule(pts[i] + Vec2{-0.5f, -0.3f}, pts[i] + Vec2{0.5f, 0.1f}, 0.06f, p.Flat(Color::RGB8(120, 80, 40)));
                // Fronds and nuts are placed from the trunk's last point, so they follow if its
                // curve is changed.
                Vec2 top = pts.back();
                ShapeStyle leaf = p.Lit(Color::RGB8(60, 170, 70), 0.25f);
                const float dirs[6][2] = {{6, 1.5f}, {5, -2.5f}, {-5.5f, 1.2f}, {-5, -2.8f}, {1.5f, 4.0f}, {-1.5f, 3.8f}};
                // Each frond runs through a point halfway out but 2 units higher, to a tip 1 unit
                // lower than listed, so it arches and droops. For {6, 1.5} the middle is at (3,
                // 2.75) and the tip at (6, 0.5) from the trunk's end.
                for (auto& d : dirs)
                    p.Horn(top, top + Vec2{d[0] * 0.5f, d[1] * 0.5f + 2.0f}, top + Vec2{d[0], d[1] - 1.0f}, 1.6f, leaf);
                // Drawn last, so the nuts cover the spot where the fronds meet.
                for (Vec2 c : {top + Vec2{-0.6f, -0.6f}, top + Vec2{0.5f, -0.7f}, top + Vec2{0, -0.1f}})
                    p.Circle(c, 0.55f, p.Lit(Color::RGB8(120, 80, 40), 0.3f));
            }};
}

void BuildBeach(GameObject* root) {
    Theme t{"Beach",
                  Color::RGB8(40, 150, 240),
                  Color::RGB8(190, 235, 255),
                  Color::RGB8(252, 226, 160),
                  Color::RGB8(236, 204, 136),
                  Color::RGB8(230, 190, 120),
                  Color::RGB8(190, 145, 85),
                  Color::RGB8(170, 125, 70),
                  Color::RGB8(255, 255, 255)};
    Theme& tt = t;
    tt.groundArt = [](Pen& p) {
        ShapeStyle s;
        s.fill = Color::RGB8(190, 145, 85);
        s.fill2 = Color::RGB8(150, 105, 60);
        s.gradient = GradientKind::Vertical;
        p.Box({0, 0}, {40.4f, 24.2f}, 0, s);
        Scatter r(23);
        // Grains over the whole tile, drawn before the shells so that none lies on top of a shell.
        for (int i = 0; i < 50; ++i)
            p.Circle({r.Range(-20, 20), r.Range(-12, 12)}, r.Range(0.1f, 0.25f), p.Flat(Color::RGB8(120, 85, 45, 120)));
        for (int i = 0; i < 4; ++i) {
            Vec2 c{r.Range(-17, 17), r.Range(-8, 8)};
            p.Ellipse(c, {0.6f, 0.4f}, p.St(Color::RGB8(255, 220, 200), 0.08f));
        }
    };
    Painter sand = [](Pen& p) {
        Scatter r(5);
        // Sixteen faint ripples, 2.4 long and rising very slightly to the right.
        for (int i = 0; i < 16; ++i) {
            float x = r.Range(-19, 19), y = r.Range(-1.2f, 1.2f);
            p.Capsule({x - 1.2f, y}, {x + 1.2f, y + 0.1f}, 0.05f, p.Flat(Color::RGB8(210, 175, 110, 150)));
        }
        for (int i = 0; i < 4; ++i) {
            Vec2 c{r.Range(-18, 18), r.Range(-1.1f, 0.6f)};
            p.Ellipse(c, {0.35f, 0.25f}, p.St(Color::RGB8(255, 190, 200), 0.05f));
        }
        p.Star({r.Range(-15, 15), -0.5f}, 0.5f, 0.22f, 10, p.St(Color::RGB8(255, 120, 80), 0.05f));
    };
    Painter wet = [](Pen& p) {
        Scatter r(6);
        for (int i = 0; i < 60; ++i)
            p.Circle({r.Range(-20, 20), r.Range(-3.5f, 3.0f)}, r.Range(0.06f, 0.14f), p.Flat(Color::RGB8(170, 130, 80, 120)));
    };
    // The side piece is built on the spot and passed as a temporary. Art copies it into the
    // registry, so it needs no longer life.
    Build(root, t, PalmTree(), 8.0f, sand, wet, [](ArenaParts& a) {
        ArtBake sun{20, 20, 8, [](Pen& p) {
                        ShapeStyle halo;
                        halo.fill = Color(1, 1, 0.8f, 0.6f);
                        halo.fill2 = Color(1, 1, 0.8f, 0);
                        halo.gradient = GradientKind::Radial;
                        p.Circle({0, 0}, 9.8f, halo);
                        p.Circle({0, 0}, 4.0f, p.Lit(Color::RGB8(255, 240, 120), 0.4f, 0));
                    }};
        Art(a.decor, "BeachSun", sun, {-30, 36}, kFar);
        ArtBake clouds{50, 12, 8, [](Pen& p) {
                           ShapeStyle s = p.Lit(Color::RGB8(255, 255, 255), 0.0f, 0.0f);
                           s.fill2 = Color::RGB8(225, 238, 250);
                           // Two clouds in a tile, placed by their own centres; the circles
                           // overlap the capsule to form one outline.
                           for (Vec2 c : {Vec2{-16, 0}, Vec2{14, 2}}) {
                               p.Capsule(c + Vec2{-6, -1.5f}, c + Vec2{6, -1.5f}, 1.6f, s);
                               p.Circle(c + Vec2{-2.5f, 0.5f}, 2.6f, s);
                               p.Circle(c + Vec2{2.0f, 0.8f}, 3.2f, s);
                           }
                       }};
        // Tiles are 50 wide but 55 apart, so open sky is left between them. i % 2 gives -1, 0 or
        // 1, so the heights are 21, 26 and 31 and the row does not look level.
        for (int i = -2; i <= 2; ++i) Art(a.decor, "BeachClouds", clouds, {i * 55.0f + 8, 26 + (i % 2) * 5.0f}, kFar + 1);
        ArtBake sea{60, 10, 10, [](Pen& p) {
                        ShapeStyle s;
                        s.fill = Color::RGB8(20, 110, 200);
                        s.fill2 = Color::RGB8(70, 200, 225);
                        s.gradient = GradientKind::Vertical;
                        p.Box({0, 0}, {60.2f, 10.0f}, 0, s);
                        Scatter r(8);
                        for (int i = 0; i < 40; ++i) {
                            float x = r.Range(-29, 29), y = r.Range(-3.5f, 4.5f);
                            // Wave lines get longer toward the lower, nearer edge: half length 0.6
                            // at y = 4.5 and 2.6 at y = -3.5. This gives the flat sea its depth.
                            float len = 0.6f + (4.5f - y) * 0.25f;
                            p.Capsule({x - len, y}, {x + len, y}, 0.08f, p.Flat(Color(1, 1, 1, 0.55f)));
                        }
                        // A band of foam over the lower edge, where the water meets the beach.
                        p.Box({0, -4.6f}, {60.2f, 0.8f}, 0.3f, p.Flat(Color(1, 1, 1, 0.85f)));
                    }};
        for (int i = -2; i <= 2; ++i) Art(a.decor, "BeachSea", sea, {i * 60.0f, 3.2f}, kMid);
        ArtBake island{26, 10, 10, [](Pen& p) {
                           p.Ellipse({0, -3.5f}, {11, 2.5f}, p.Flat(Color::RGB8(70, 150, 110)));
                           p.Ellipse({-2, -2.5f}, {6, 3.0f}, p.Flat(Color::RGB8(60, 135, 100)));
                           p.Capsule({3, -2.5f}, {4.5f, 2.5f}, 0.25f, p.Flat(Color::RGB8(60, 120, 90)));
                           for (float d : {-1.0f, 1.0f})
                               p.Horn({4.5f, 2.5f}, {4.5f + d * 2.0f, 3.5f}, {4.5f + d * 3.2f, 1.8f}, 0.8f,
                                      p.Flat(Color::RGB8(60, 120, 90)));
                       }};
        // One order behind the sea, whose upper edge is at 8.2. The island's base reaches down to
        // 4, so the water hides it and the shore looks cut by the horizon.
        Art(a.decor, "BeachIsland", island, {36, 10.0f}, kMid - 1);
        ArtBake boat{8, 8, 14, [](Pen& p) {
                         p.Poly({{-3.5f, -2.0f}, {3.5f, -2.0f}, {2.5f, -3.2f}, {-2.5f, -3.2f}}, p.Lit(Color::RGB8(230, 60, 50), 0.2f, 0.1f));
                         p.Capsule({0, -2.0f}, {0, 3.5f}, 0.1f, p.Flat(Color::RGB8(90, 60, 40)));
                         p.Poly({{0.2f, 3.4f}, {3.0f, -1.6f}, {0.2f, -1.6f}}, p.Lit(Color::RGB8(255, 255, 255), 0.0f, 0.1f));
                     }};
        // In front of the sea, with the hull between 4.3 and 5.5 and so well below the horizon at
        // 8.2.
        Art(a.decor, "BeachBoat", boat, {-20, 7.5f}, kMid + 1);
        // Umbrellas, towels and a ball behind the fighters (hidden in Soccer).
        ArtBake umbrella{12, 10, 16, [](Pen& p) {
                             p.Capsule({0, -4.6f}, {0.6f, 2.5f}, 0.14f, p.Flat(Color::RGB8(240, 240, 240)));
                             // The canopy is the part of an ellipse above y = 1.4: the second
                             // distance, 1.4 - y, is negative there, and the intersection keeps
                             // points that are inside both.
                             p.Sdf([](Vec2 q) {
                                     return sdf::Inter(sdf::Ellipse(q, {0.6f, 1.5f}, {5.6f, 3.0f}), 1.4f - q.y);
                                 },
                                 {-5.2f, 1.4f}, {6.4f, 4.6f}, p.St(Color::RGB8(255, 80, 90)));
                             // Each stripe is the canopy again, cut down to a column 1.4 wide
                             // around x. The stripes thus follow the curved edge of the dome
                             // without spilling over it.
                             for (float x : {-2.6f, 0.6f, 3.8f})
                                 p.Sdf([x](Vec2 q) {
                                         return sdf::Inter(sdf::Inter(sdf::Ellipse(q, {0.6f, 1.5f}, {5.6f, 3.0f}), 1.4f - q.y),
                                                           std::fabs(q.x - x) - 0.7f);
                                     },
                                     {x - 1, 1.4f}, {x + 1, 4.6f}, p.Flat(Color::RGB8(255, 255, 255)));
                             p.Box({-2.0f, -4.4f}, {6.0f, 0.6f}, 0.2f, p.St(Color::RGB8(60, 170, 230)));
                         }};
        Art(a.crowd, "BeachUmbrella", umbrella, {-24, 1.0f}, kBackFloor);
        Art(a.crowd, "BeachUmbrella", umbrella, {27, 1.0f}, kBackFloor);
        ArtBake ball{3, 3, 30, [](Pen& p) {
                         p.Circle({0, 0}, 1.2f, p.St(Color::RGB8(255, 255, 255)));
                         for (int i = 0; i < 3; ++i) {
                             // Three coloured wedges, 120 degrees apart, on a white ball.
                             float a0 = i * 120 * kDeg2Rad;
                             Color c = i == 0 ? Color::RGB8(230, 50, 60) : (i == 1 ? Color::RGB8(40, 120, 230) : Color::RGB8(255, 210, 40));
                             p.Sdf([a0](Vec2 q) {
                                     float ang = std::atan2(q.y, q.x) - a0;
                                     // Brings the angle back into -pi to pi. Without it a wedge
                                     // next to the jump of atan2 would be torn: -170 degrees minus
                                     // 120 is -290, which becomes 70.
                                     ang = std::remainder(ang, 2 * kPi);
                                     // Keeps angles up to 0.5 / 1.1, about 0.45 radians or 26
                                     // degrees, on both sides of the wedge's middle. A wedge is
                                     // therefore some 52 degrees wide, and white shows between
                                     // them.
                                     return sdf::Inter(sdf::Circle(q, {0, 0}, 1.12f), std::fabs(ang) * 1.1f - 0.5f);
                                 },
                                 {-1.2f, -1.2f}, {1.2f, 1.2f}, p.Flat(c));
                         }
                     }};
        Art(a.crowd, "BeachBall", ball, {-12, -2.0f}, kBackFloor + 1);
        ArtBake gull{3, 1.2f, 30, [](Pen& p) {
                         p.Horn({0, 0}, {-0.7f, 0.6f}, {-1.4f, 0.0f}, 0.25f, p.Flat(Color::RGB8(250, 250, 250)));
                         p.Horn({0, 0}, {0.7f, 0.6f}, {1.4f, 0.0f}, 0.25f, p.Flat(Color::RGB8(250, 250, 250)));
                     }};
        for (Vec2 g : {Vec2{8, 22}, Vec2{12, 24}, Vec2{-44, 18}}) Art(a.decor, "BeachGull", gull, g, kMid + 2);
    });
}

// ------------------------------------------------------------------ a neon night club

void BuildNeon(GameObject* root) {
    Theme t{"Neon",
                  Color::RGB8(6, 2, 16),
                  Color::RGB8(34, 8, 54),
                  Color::RGB8(60, 20, 90),
                  Color::RGB8(30, 10, 50),
                  Color::RGB8(22, 10, 36),
                  Color::RGB8(8, 4, 14),
                  Color::RGB8(6, 2, 10),
                  Color::RGB8(0, 255, 230)};
    ArtBake speaker{6.0f, 12.0f, 20, [](Pen& p) {
                        ShapeStyle box = p.Lit(Color::RGB8(34, 30, 44), 0.15f);
                        // Two equal cabinets, one above the other; all parts are placed from the
                        // cabinet's centre y.
                        for (float y : {-3.0f, 2.6f}) {
                            p.Box({0, y}, {5.6f, 5.4f}, 0.3f, box);
                            p.Circle({0, y - 0.6f}, 1.8f, p.St(Color::RGB8(20, 18, 26)));
                            p.Circle({0, y - 0.6f}, 0.7f, p.St(Color::RGB8(60, 56, 70)));
                            p.Circle({0, y + 1.8f}, 0.55f, p.St(Color::RGB8(20, 18, 26)));
                            p.Box({0, y - 2.5f}, {5.2f, 0.12f}, 0, p.Flat(Color::RGB8(255, 40, 200)));
                        }
                    }};
    Theme& tt = t;
    tt.groundArt = [](Pen& p) {
        p.Box({0, 0}, {40.4f, 24.2f}, 0, p.Flat(Color::RGB8(8, 4, 14)));
        const Color cols[4] = {Color::RGB8(255, 40, 200), Color::RGB8(0, 230, 255), Color::RGB8(140, 60, 255),
                               Color::RGB8(255, 220, 60)};
        // Ten soft columns, one below each column of floor tiles, whose centres use the same
        // formula.
        for (int i = 0; i < 10; ++i) {
            ShapeStyle s;
            s.fill = cols[i % 4].WithAlpha(0.13f);
            s.fill2 = cols[i % 4].WithAlpha(0.0f);
            s.gradient = GradientKind::Vertical;
            p.Box({-18.0f + i * 4.0f, 5.0f}, {3.4f, 14.0f}, 0.2f, s);
        }
        for (float y : {-2.0f, -7.0f}) p.Box({0, y}, {40.4f, 0.15f}, 0, p.Flat(Color::RGB8(140, 60, 255, 120)));
    };
    Painter tiles = [](Pen& p) {
        const Color cols[4] = {Color::RGB8(255, 40, 200), Color::RGB8(0, 230, 255), Color::RGB8(140, 60, 255),
                               Color::RGB8(255, 220, 60)};
        Scatter r(13);
        // Ten by two tiles on a pitch of 4 by 1.4. A tile is 3.8 by 1.3, which leaves thin dark
        // joints where the base gradient shows.
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 2; ++j) {
                // The limit of 3.99 keeps the cast within 0 to 3, the valid indices of the four
                // colours.
                Color c = cols[static_cast<int>(r.Range(0, 3.99f))];
                float a = r.Range(0.25f, 0.7f);
                ShapeStyle s;
                s.fill = c.WithAlpha(a);
                s.fill2 = c.WithAlpha(a * 0.4f);
                s.gradient = GradientKind::Radial;
                p.Box({-18.0f + i * 4.0f, -0.7f + j * 1.4f}, {3.8f, 1.3f}, 0.1f, s);
            }
    };
    Painter edge = [](Pen& p) {
        p.Box({0, 3.5f}, {40.2f, 0.3f}, 0, p.Flat(Color::RGB8(0, 240, 255)));
        // A translucent band just under the bright line, which makes the line seem to glow.
        p.Box({0, 3.0f}, {40.2f, 0.6f}, 0, p.Flat(Color::RGB8(0, 240, 255, 60)));
        for (float x = -18; x <= 18; x += 6) p.Box({x, -0.5f}, {4.4f, 0.12f}, 0, p.Flat(Color::RGB8(255, 40, 200, 120)));
    };
    Build(root, t, speaker, 2.8f, tiles, edge, [](ArenaParts& a) {
        // Back wall with glowing grid lines.
        ArtBake wall{60, 50, 6, [](Pen& p) {
                         p.Box({0, 0}, {60.2f, 50.2f}, 0, p.Flat(Color::RGB8(16, 6, 30)));
                         // Starts and ends on the tile's edges. With tiles 60 apart the edge lines
                         // of neighbours coincide, so the grid goes on without a wider or narrower
                         // cell.
                         for (float x = -30; x <= 30; x += 6) p.Box({x, 0}, {0.15f, 50.2f}, 0, p.Flat(Color::RGB8(120, 40, 200, 90)));
                         for (float y = -25; y <= 25; y += 6) p.Box({0, y}, {60.2f, 0.15f}, 0, p.Flat(Color::RGB8(120, 40, 200, 90)));
                     }};
        for (int i = -2; i <= 2; ++i) Art(a.decor, "NeonWall", wall, {i * 60.0f, 20}, kFar);
        // Neon signs: tubes drawn as a bright core over a soft glow.
        auto tube = [](Pen& p, const std::vector<Vec2>& pts, Color c, bool closed) {
            ShapeStyle glow = p.Flat(c.WithAlpha(0.18f));
            ShapeStyle core = p.Flat(Tint(c, 0.5f));
            size_t n = pts.size();
            // An open line has one segment less than points; a closed one also joins the last
            // point to the first through the remainder. Adding to i instead of subtracting from n
            // avoids an unsigned underflow when there are no points.
            for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
                Vec2 a0 = pts[i], b0 = pts[(i + 1) % n];
                // Three strokes from wide and faint to narrow and bright. The order matters,
                // because the core must lie on top.
                p.Capsule(a0, b0, 0.7f, glow);
                p.Capsule(a0, b0, 0.35f, p.Flat(c.WithAlpha(0.5f)));
                p.Capsule(a0, b0, 0.14f, core);
            }
        };
        // The helper is captured by copy, since this painter runs after the filler, and with it
        // the local tube, is gone.
        ArtBake star{14, 14, 12, [tube](Pen& p) {
                         std::vector<Vec2> pts;
                         // Ten corners, 36 degrees apart, alternate between radius 5.8 and 2.6.
                         // Starting at 90 degrees points one tip straight up.
                         for (int i = 0; i < 10; ++i) {
                             float ang = (90 + i * 36) * kDeg2Rad;
                             float r = i % 2 ? 2.6f : 5.8f;
                             pts.push_back({std::cos(ang) * r, std::sin(ang) * r});
                         }
                         tube(p, pts, Color::RGB8(255, 230, 60), true);
                     }};
        Art(a.decor, "NeonStar", star, {-30, 24}, kMid);
        ArtBake bolt{10, 16, 12, [tube](Pen& p) {
                         // Drawn open, so the last corner is not joined back to the first.
                         tube(p, {{1.5f, 6.5f}, {-2.5f, 0.5f}, {1.0f, 0.5f}, {-1.5f, -6.5f}}, Color::RGB8(0, 230, 255), false);
                     }};
        Art(a.decor, "NeonBolt", bolt, {52, 24}, kMid);
        ArtBake heart{14, 12, 12, [tube](Pen& p) {
                          std::vector<Vec2> pts;
                          for (int i = 0; i < 40; ++i) {
                              float th = i / 40.0f * 2 * kPi;
                              // The cube keeps the sign of the sine, which gives the heart its
                              // left half; pow accepts a negative base here because the exponent
                              // is a whole number.
                              float x = 16 * std::pow(std::sin(th), 3.0f);
                              float y = 13 * std::cos(th) - 5 * std::cos(2 * th) - 2 * std::cos(3 * th) - std::cos(4 * th);
                              // Scales the curve into the canvas: x reaches about 5.28 to both
                              // sides, and the lower tip moves from -17 to -17 * 0.33 + 0.5 =
                              // -5.11, inside the half height of 6.
                              pts.push_back({x * 0.33f, y * 0.33f + 0.5f});
                          }
                          tube(p, pts, Color::RGB8(255, 40, 160), true);
                      }};
        Art(a.decor, "NeonHeart", heart, {72, 18}, kMid);
        Art(a.decor, "NeonBolt", bolt, {-62, 18}, kMid);
        // Equaliser bars behind the DJ booth.
        ArtBake eq{24, 10, 10, [](Pen& p) {
                       Scatter r(21);
                       for (int i = 0; i < 12; ++i) {
                           float h = r.Range(2, 9);
                           // Stacks segments until the bar's random height is used up. The colour
                           // below depends on the height alone, so equal levels match across the
                           // twelve bars.
                           for (float y = -4.6f; y < -4.6f + h; y += 0.8f) {
                               float t = (y + 4.6f) / 9.0f;
                               p.Box({-11 + i * 2.0f, y + 0.3f}, {1.6f, 0.6f}, 0.1f,
                                     p.Flat(Mixc(Color::RGB8(0, 230, 255), Color::RGB8(255, 40, 200), t)));
                           }
                       }
                   }};
        Art(a.decor, "NeonEq", eq, {27, 9.5f}, kMid + 1);
        ArtBake booth{16, 6, 16, [](Pen& p) {
                          p.Box({0, -0.5f}, {15, 4.5f}, 0.4f, p.Lit(Color::RGB8(40, 30, 60), 0.2f));
                          p.Box({0, 1.6f}, {15.6f, 0.5f}, 0.2f, p.Flat(Color::RGB8(255, 40, 200)));
                          for (float x : {-4.0f, 4.0f}) {
                              p.Circle({x, -0.6f}, 1.4f, p.St(Color::RGB8(20, 16, 28)));
                              p.Circle({x, -0.6f}, 0.3f, p.Flat(Color::RGB8(0, 230, 255)));
                          }
                      }};
        // Same x as the equaliser but a nearer layer, so the booth covers the lower part of the
        // bars.
        Art(a.decor, "NeonBooth", booth, {27, 1.2f}, kBackFloor);
        // Disco ball and its coloured spots.
        ArtBake ball{10, 14, 20, [](Pen& p) {
                         p.Capsule({0, 7}, {0, 3.5f}, 0.08f, p.Flat(Color::RGB8(160, 160, 170)));
                         p.Circle({0, 0}, 3.5f, p.Lit(Color::RGB8(190, 200, 220), 0.4f));
                         // Walks a square grid and keeps tiles whose centre is within the square
                         // root of 10.5, about 3.24, so the facets stay close to the ball of
                         // radius 3.5. The sine and cosine vary their tint without spending random
                         // draws.
                         for (float y = -3; y <= 3; y += 0.7f)
                             for (float x = -3; x <= 3; x += 0.7f)
                                 if (x * x + y * y < 10.5f)
                                     p.Box({x, y}, {0.55f, 0.55f}, 0.05f,
                                           p.Flat(Color(0.7f + 0.3f * std::sin(x * 3 + y), 0.75f + 0.25f * std::cos(y * 2), 0.9f, 1)));
                         p.Star({-1.3f, 1.4f}, 1.0f, 0.25f, 0, p.Flat(Color(1, 1, 1, 0.95f)));
                     }};
        Art(a.decor, "NeonDisco", ball, {0, 36}, kNear);
        ArtBake spots{120, 50, 4, [](Pen& p) {
                          Scatter r(4);
                          const Color cols[3] = {Color::RGB8(255, 40, 200), Color::RGB8(0, 230, 255), Color::RGB8(255, 230, 60)};
                          for (int i = 0; i < 40; ++i) {
                              ShapeStyle s;
                              Color c = cols[i % 3];
                              s.fill = c.WithAlpha(0.45f);
                              s.fill2 = c.WithAlpha(0);
                              s.gradient = GradientKind::Radial;
                              // Centres stay 2 units inside the picture's sides, enough for the
                              // largest radius of 1.8, so no spot is cut off.
                              p.Circle({r.Range(-58, 58), r.Range(-20, 24)}, r.Range(0.8f, 1.8f), s);
                          }
                      }};
        Art(a.lights, "NeonSpots", spots, {0, 20}, kBeams);
        ArtBake beams{60, 44, 4, [](Pen& p) {
                          const Color cols[3] = {Color::RGB8(255, 40, 200), Color::RGB8(0, 230, 255), Color::RGB8(140, 60, 255)};
                          for (int i = 0; i < 3; ++i) {
                              ShapeStyle s;
                              s.fill = cols[i].WithAlpha(0.16f);
                              s.fill2 = cols[i].WithAlpha(0.0f);
                              s.gradient = GradientKind::Vertical;
                              // The beams share a narrow start at the top and fan out to -18, 0
                              // and 18. With the picture at height 14 they begin at 35, within the
                              // disco ball centred at 36.
                              float bx = -18 + i * 18.0f;
                              p.Poly({{-0.5f, 21}, {0.5f, 21}, {bx + 5, -21}, {bx - 5, -21}}, s);
                          }
                      }};
        Art(a.lights, "NeonBeams", beams, {0, 14}, kBeams + 1);
        // Dancers' silhouettes with glow sticks (hidden in Soccer).
        ArtBake dancers{60, 8, 12, [](Pen& p) {
                            Scatter r(17);
                            const Color cols[3] = {Color::RGB8(255, 40, 200), Color::RGB8(0, 230, 255), Color::RGB8(170, 255, 60)};
                            for (float x = -28; x < 29; x += r.Range(2.0f, 3.2f)) {
                                float h = r.Range(0, 1.2f);
                                Color body = Color::RGB8(30, 14, 50);
                                // Growing the body by h and raising its centre by half of that
                                // keeps the lower end at -4.4, so taller dancers still stand on
                                // the same line.
                                p.Box({x, -2.4f + h * 0.5f}, {1.8f, 4.0f + h}, 0.8f, p.Flat(body));
                                p.Circle({x, 0.4f + h}, 0.8f, p.Flat(body));
                                // About six in ten raise a hand with a glow stick. The side and
                                // colour are drawn only for them.
                                if (r.Next() < 0.6f) {
                                    float side = r.Next() < 0.5f ? -1.0f : 1.0f;
                                    Vec2 hand{x + side * 1.4f, 2.2f + h};
                                    p.Capsule({x + side * 0.6f, -0.6f + h}, hand, 0.3f, p.Flat(body));
                                    Color c = cols[static_cast<int>(r.Range(0, 2.99f))];
                                    p.Capsule(hand, hand + Vec2{side * 0.4f, 1.0f}, 0.25f, p.Flat(c.WithAlpha(0.4f)));
                                    p.Capsule(hand, hand + Vec2{side * 0.4f, 1.0f}, 0.1f, p.Flat(Tint(c, 0.5f)));
                                }
                            }
                        }};
        // One order behind the booth and shifted by half a tile against the wall, so their joins
        // don't meet.
        for (int i = -2; i <= 2; ++i) Art(a.crowd, "NeonDancers", dancers, {i * 60.0f + 30, 2.0f}, kBackFloor - 1);
    });
}

// ------------------------------------------------------------------ a snowy mountain square

void BuildSnow(GameObject* root) {
    // The marking colour, last in the list, is red here, since white lines would hardly stand out
    // on such a pale floor.
    Theme t{"Snow",
                  Color::RGB8(120, 170, 230),
                  Color::RGB8(225, 242, 255),
                  Color::RGB8(214, 240, 255),
                  Color::RGB8(170, 215, 245),
                  Color::RGB8(245, 250, 255),
                  Color::RGB8(196, 220, 240),
                  Color::RGB8(180, 205, 230),
                  Color::RGB8(220, 50, 60)};
    ArtBake snowman{8.0f, 14.0f, 20, [](Pen& p) {
                        ShapeStyle snow = p.Lit(Color::RGB8(240, 248, 255), 0.0f);
                        // Starts from the lit style and then replaces its two fill colours, so the
                        // rest of that style is kept.
                        snow.fill = Color::RGB8(255, 255, 255);
                        snow.fill2 = Color::RGB8(205, 225, 245);
                        p.Circle({0, -3.6f}, 3.1f, snow);
                        p.Circle({0, 0.9f}, 2.3f, snow);
                        p.Circle({0, 4.3f}, 1.7f, snow);
                        p.Capsule({1.4f, 1.2f}, {3.6f, 2.9f}, 0.12f, p.Flat(Color::RGB8(110, 70, 40)));
                        p.Capsule({-1.4f, 1.2f}, {-3.6f, 2.6f}, 0.12f, p.Flat(Color::RGB8(110, 70, 40)));
                        p.Poly({{0.8f, 4.4f}, {3.0f, 4.0f}, {0.8f, 3.9f}}, p.St(Color::RGB8(255, 140, 40), 0.06f));
                        p.Circle({0.3f, 4.9f}, 0.2f, p.Flat(art::kInk));
                        p.Circle({1.0f, 4.85f}, 0.18f, p.Flat(art::kInk));
                        for (float y : {1.6f, 0.8f, 0.0f}) p.Circle({0.6f, y}, 0.18f, p.Flat(art::kInk));
                        p.Box({0, 6.1f}, {3.0f, 0.35f}, 0.1f, p.St(Color::RGB8(30, 30, 40), 0.06f));
                        p.Box({0, 6.8f}, {2.0f, 1.2f}, 0.1f, p.St(Color::RGB8(30, 30, 40), 0.06f));
                        p.Box({0, 3.1f}, {3.4f, 0.5f}, 0.25f, p.St(Color::RGB8(220, 50, 60), 0.06f));
                        p.Box({-0.8f, 2.3f}, {0.5f, 1.5f}, 0.2f, p.St(Color::RGB8(220, 50, 60), 0.06f));
                    }};
    Theme& tt = t;
    tt.groundArt = [](Pen& p) {
        ShapeStyle s;
        s.fill = Color::RGB8(225, 238, 250);
        s.fill2 = Color::RGB8(170, 200, 230);
        s.gradient = GradientKind::Vertical;
        p.Box({0, 0}, {40.4f, 24.2f}, 0, s);
        Scatter r(29);
        for (int i = 0; i < 8; ++i) {
            Vec2 c{r.Range(-18, 18), r.Range(-8, 10)};
            p.Ellipse(c, {r.Range(3, 6), r.Range(0.8f, 1.4f)}, p.Flat(Color(1, 1, 1, 0.55f)));
        }
        // Marks come in pairs, the second a little to the right and higher, like prints left by
        // two feet.
        for (int i = 0; i < 12; ++i) {
            Vec2 c{r.Range(-19, 19), r.Range(-11, 11)};
            p.Ellipse(c, {0.3f, 0.18f}, p.Flat(Color::RGB8(150, 180, 215, 150)));
            p.Ellipse(c + Vec2{0.8f, 0.3f}, {0.3f, 0.18f}, p.Flat(Color::RGB8(150, 180, 215, 150)));
        }
    };
    Painter ice = [](Pen& p) {
        Scatter r(31);
        for (int i = 0; i < 10; ++i) {
            float x = r.Range(-19, 19);
            p.Capsule({x, -1.1f}, {x + 2.2f, 1.0f}, 0.1f, p.Flat(Color(1, 1, 1, 0.5f)));
        }
        for (int i = 0; i < 20; ++i) {
            float x = r.Range(-20, 20), y = r.Range(-1.3f, 1.3f);
            p.Capsule({x, y}, {x + r.Range(0.5f, 1.5f), y + r.Range(-0.3f, 0.3f)}, 0.03f, p.Flat(Color(0.6f, 0.8f, 1, 0.6f)));
        }
    };
    Painter bank = [](Pen& p) {
        // The circles are 3.8 across but 3.2 apart, so they merge into one scalloped snow edge
        // along the top of the front face.
        for (float x = -20; x <= 20; x += 3.2f) p.Circle({x, 3.0f}, 1.9f, p.Flat(Color::RGB8(255, 255, 255)));
        p.Box({0, 3.6f}, {40.2f, 0.25f}, 0, p.Flat(Color(0.6f, 0.8f, 1.0f, 0.8f)));
    };
    Build(root, t, snowman, 3.9f, ice, bank, [](ArenaParts& a) {
        ArtBake mountains{80, 30, 5, [](Pen& p) {
                              const float peaks[5][3] = {{-30, 12, 14}, {-10, 14, 16}, {12, 10, 12}, {30, 13, 15}, {-45, 9, 10}};
                              // Each entry holds the centre, the height and the half width of a
                              // mountain. Later entries are painted over earlier ones.
                              for (auto& m : peaks) {
                                  float x = m[0], h = m[1], w = m[2];
                                  p.Poly({{x - w, -15}, {x, -15 + h + 12}, {x + w, -15}}, p.Flat(Color::RGB8(120, 140, 190)));
                                  // The peak's full height above the base at -15; the cap's
                                  // corners are fractions of it, so the snow scales with the
                                  // mountain.
                                  float sh = h + 12;
                                  // At 70 percent of the height a slope has 30 percent of its half
                                  // width left, so the outer corners lie exactly on the mountain's
                                  // edges. The lower points at 0.64, 0.72 and 0.62 make the snow
                                  // line jagged.
                                  p.Poly({{x - w * 0.3f, -15 + sh * 0.7f}, {x, -15 + sh}, {x + w * 0.3f, -15 + sh * 0.7f},
                                          {x + w * 0.12f, -15 + sh * 0.64f}, {x - w * 0.05f, -15 + sh * 0.72f}, {x - w * 0.18f, -15 + sh * 0.62f}},
                                         p.Flat(Color::RGB8(250, 252, 255)));
                              }
                          }};
        for (int i = -2; i <= 2; ++i) Art(a.decor, "SnowMountains", mountains, {i * 80.0f, 14.0f}, kFar);
        ArtBake pines{60, 14, 10, [](Pen& p) {
                          Scatter r(41);
                          for (float x = -29; x < 30; x += r.Range(2.2f, 4.0f)) {
                              float h = r.Range(6, 11);
                              float base = -6.5f;
                              Color g = Mixc(Color::RGB8(30, 90, 70), Color::RGB8(50, 120, 90), r.Next());
                              p.Box({x, base + 0.6f}, {0.6f, 1.4f}, 0, p.Flat(Color::RGB8(90, 60, 40)));
                              // Three layers, narrower toward the top: half widths 3.3, 2.2 and
                              // 1.1. Each is 0.45 h high but starts only 0.25 h above the last, so
                              // they overlap and hide the joins.
                              for (int k = 0; k < 3; ++k) {
                                  float y0 = base + 1.0f + k * h * 0.25f;
                                  float w = (3 - k) * 1.1f;
                                  p.Poly({{x - w, y0}, {x, y0 + h * 0.45f}, {x + w, y0}}, p.Flat(g));
                                  // The snow begins 0.25 / 0.45 of the way up the layer, where
                                  // about 0.44 of the half width is left, so it fits the tip
                                  // almost exactly.
                                  p.Poly({{x - w * 0.45f, y0 + h * 0.25f}, {x, y0 + h * 0.45f}, {x + w * 0.45f, y0 + h * 0.25f}},
                                         p.Flat(Color::RGB8(245, 250, 255)));
                              }
                          }
                      }};
        for (int i = -2; i <= 2; ++i) Art(a.decor, "SnowPines", pines, {i * 60.0f, 5.0f}, kMid);
        ArtBake lodge{20, 14, 12, [](Pen& p) {
                          ShapeStyle wood = p.Lit(Color::RGB8(150, 90, 55), 0.2f);
                          p.Box({0, -2.5f}, {16, 8}, 0.1f, wood);
                          for (float y = -6; y < 1.5f; y += 1.0f) p.Box({0, y}, {16, 0.08f}, 0, p.Flat(Color::RGB8(100, 60, 35)));
                          p.Poly({{-9.5f, 1.2f}, {9.5f, 1.2f}, {0, 6.8f}}, p.Lit(Color::RGB8(120, 60, 50), 0.2f));
                          // A bent strip that follows both roof slopes, drawn over the roof so
                          // that it lies on its upper edge.
                          p.Poly({{-9.8f, 1.0f}, {-4, 4.5f}, {0, 6.9f}, {4, 4.5f}, {9.8f, 1.0f}, {8, 2.4f}, {0, 7.3f}, {-8, 2.4f}},
                                 p.St(Color::RGB8(255, 255, 255), 0.08f));
                          for (float x : {-4.5f, 4.5f}) {
                              p.Box({x, -1.5f}, {3.0f, 2.6f}, 0.2f, p.St(Color::RGB8(255, 214, 120)));
                              p.Box({x, -1.5f}, {0.15f, 2.6f}, 0, p.Flat(Color::RGB8(100, 60, 35)));
                          }
                          p.Box({0, -4.0f}, {3.0f, 5.0f}, 0.3f, p.Lit(Color::RGB8(100, 55, 35), 0.2f));
                      }};
        Art(a.decor, "SnowLodge", lodge, {-26, 4.0f}, kNear);
        ArtBake flakes{60, 50, 5, [](Pen& p) {
                           Scatter r(51);
                           for (int i = 0; i < 120; ++i)
                               p.Circle({r.Range(-29, 29), r.Range(-24, 24)}, r.Range(0.15f, 0.4f), p.Flat(Color(1, 1, 1, r.Range(0.5f, 0.95f))));
                       }};
        // Part of the lights group, yet sorted behind the fence and the floor, so the flakes fall
        // in the background only.
        for (int i = -2; i <= 2; ++i) Art(a.lights, "SnowFlakes", flakes, {i * 60.0f, 20}, kBeams);
        // A fence with bunting at the back (hidden in Soccer).
        ArtBake fence{60, 6, 14, [](Pen& p) {
                          ShapeStyle wood = p.Lit(Color::RGB8(160, 105, 65), 0.2f);
                          p.Box({0, -0.8f}, {60.2f, 0.5f}, 0.1f, wood);
                          p.Box({0, 0.8f}, {60.2f, 0.5f}, 0.1f, wood);
                          // Posts from -28 to 28, 4 apart. The next tile's first post falls at 32,
                          // so the spacing carries on across the join.
                          for (float x = -28; x <= 28; x += 4) {
                              p.Box({x, 0}, {0.7f, 4.0f}, 0.2f, wood);
                              p.Ellipse({x, 2.1f}, {0.6f, 0.3f}, p.Flat(Color::RGB8(255, 255, 255)));
                          }
                          const Color cols[3] = {Color::RGB8(220, 50, 60), Color::RGB8(40, 110, 220), Color::RGB8(255, 210, 40)};
                          // Thirty flags, 2 units apart. Thirty is a multiple of the three
                          // colours, so the sequence also continues unbroken in the next tile.
                          for (int i = 0; i < 30; ++i) {
                              float x = -29 + i * 2.0f;
                              p.Poly({{x - 0.8f, 2.8f}, {x + 0.8f, 2.8f}, {x, 1.3f}}, p.St(cols[i % 3], 0.06f));
                          }
                          // The cord comes last, over the upper edges of the flags.
                          p.Box({0, 2.8f}, {60.2f, 0.1f}, 0, p.Flat(Color::RGB8(60, 40, 30)));
                      }};
        for (int i = -2; i <= 2; ++i) Art(a.crowd, "SnowFence", fence, {i * 60.0f, -0.2f}, kBackFloor);
    });
}

// ------------------------------------------------------------------ the plain fallback arena

void BuildTest(GameObject* root) {
    Theme t{"Test",
                  Color::RGB8(90, 100, 120),
                  Color::RGB8(170, 180, 195),
                  Color::RGB8(150, 150, 160),
                  Color::RGB8(120, 120, 130),
                  Color::RGB8(100, 100, 110),
                  Color::RGB8(70, 70, 80),
                  Color::RGB8(60, 60, 70),
                  Color::RGB8(255, 255, 255)};
    ArtBake post{2.0f, 10.0f, 16, [](Pen& p) { p.Box({0, 0}, {1.6f, 9.6f}, 0.3f, p.Lit(Color::RGB8(200, 200, 210), 0.3f)); }};
    // Empty painters and an empty filler leave the floor, sides, spawns and pitch but no decor,
    // lights or crowd. With no ground art set either, the plain block fills the area below the
    // floor.
    Build(root, t, post, 1.8f, nullptr, nullptr, [](ArenaParts&) {});
}

// Pairs an arena's name with the function that fills an empty root object. A plain function
// pointer is enough because the builders carry no state.
struct ArenaDef {
    const char* name;
    void (*build)(GameObject*);
};
// An arena's place in this table is its index in ArenaName and in its template path, so "Maps/2"
// is the beach. Add new arenas at the end, or existing numbers will mean other arenas. The test
// arena is left out and has its own path.
constexpr ArenaDef kArenas[] = {
    {"Ring", BuildRing}, {"Rooftop", BuildRooftop}, {"Beach", BuildBeach}, {"Neon", BuildNeon}, {"Snow", BuildSnow},
};

}  // namespace

// Fetches the picture when the object wakes, from the key that Art stored. It does nothing without
// a renderer, and a sprite that is already set is kept.
void ArenaArtSprite::Awake() {
    if (auto* r = gameObject()->GetComponent<SpriteRenderer>(); r && !r->sprite) r->sprite = ArtFor(key);
}

// Builds the paths from the table's size, so a new entry gets its path without a change here.
std::vector<std::string> ArenaTemplatePaths() {
    std::vector<std::string> out;
    for (size_t i = 0; i < std::size(kArenas); ++i) out.push_back("Maps/" + std::to_string(i));
    return out;
}

// An index outside the table, negative ones included, gives an empty string. The sign is checked
// first and the size cast to int, so the comparison never mixes signed and unsigned.
std::string ArenaName(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kArenas))) return "";
    return kArenas[index].name;
}

// Makes the arenas available by path without building any of them; the engine gets the function to
// call.
void RegisterArenaTemplates() {
    Engine& e = Engine::Get();
    const auto paths = ArenaTemplatePaths();
    // The paths come from the same table in the same order, so paths[i] belongs to kArenas[i].
    // Paths that already exist are skipped, which makes a second call harmless.
    for (size_t i = 0; i < paths.size(); ++i)
        if (!e.HasTemplate(paths[i])) e.RegisterTemplate(paths[i], kArenas[i].build);
    if (!e.HasTemplate(kTestArenaPath)) e.RegisterTemplate(kTestArenaPath, BuildTest);
}

// The arena's layer must be defined here, because Art, Block and MapBlack assign their renderers
// to it by name. Within that layer the Order values decide.
void DefineArenaSortingLayers() { SortingLayers::Define({"Background", kArenaSortingLayer, "Default", "FX"}); }
