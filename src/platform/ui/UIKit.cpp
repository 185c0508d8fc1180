/*
 * Builds ready-made widgets in code, from baked shapes up to whole object trees. The sprite
 * functions derive their shades from one base colour or use fixed ones, and the Make functions
 * hang those sprites on new objects under the given parent. Most widgets start from Element, which
 * places a rectangle, or from MakeImage, which adds a picture to it; the builder then adds its
 * component and children. What is returned is the part a caller goes on to adjust, and its object
 * is reached through gameObject().
 */
#include "platform/ui/UIKit.h"

#include <fmt/format.h>

#include "platform/render/Shapes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"

namespace UIKit {
// k is the share of brightness kept, so 0.9 is a slight change and 0.35 a strong one; alpha stays
// as it is.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// Every shade comes from base, so a button needs just one colour. The baked size is not the
// button's size: MakeButton draws it sliced to fit.
Sprite ButtonSprite(Color base) {
    ShapeStyle s;
    s.fill = Lighter(base, 0.28f);
    s.gradient = GradientKind::Vertical;
    s.fill2 = Darker(base, 0.9f);
    s.outline = 6;
    s.outlineColor = Darker(base, 0.42f);
    s.gloss = 0.55f;
    s.shadowBlur = 1.5f;
    s.shadowOffset = {0, 10};
    s.shadowColor = Darker(base, 0.35f);
    return Shapes::RoundedRect(220, 130, 44, s);
}

Sprite PanelSprite(Color fill, Color outline) {
    ShapeStyle s;
    s.fill = fill;
    s.gradient = GradientKind::Vertical;
    s.fill2 = Darker(fill, 0.93f);
    s.outline = 6;
    s.outlineColor = outline;
    s.shadowBlur = 10;
    s.shadowOffset = {0, 12};
    s.shadowColor = Color(0, 0, 0, 0.32f);
    return Shapes::RoundedRect(200, 200, 44, s);
}

Sprite BarBackSprite() {
    ShapeStyle s;
    s.fill = Color::RGB8(40, 44, 78);
    s.gradient = GradientKind::Vertical;
    s.fill2 = Color::RGB8(62, 68, 110);
    s.outline = 5;
    s.outlineColor = Color::RGB8(22, 24, 46);
    return Shapes::RoundedRect(160, 56, 28, s);
}

// The radius of 20 is half the height of 40, which makes the ends full half circles. It has no
// outline, as the bar's back supplies the frame.
Sprite BarFillSprite(Color fill) {
    ShapeStyle s;
    s.fill = Lighter(fill, 0.3f);
    s.gradient = GradientKind::Vertical;
    s.fill2 = Darker(fill, 0.85f);
    s.gloss = 0.7f;
    return Shapes::RoundedRect(140, 40, 20, s);
}

Sprite PillSprite(Color fill) {
    ShapeStyle s;
    s.fill = fill;
    s.outline = 5;
    s.outlineColor = Darker(fill, 0.45f);
    s.shadowBlur = 2;
    s.shadowOffset = {0, 6};
    s.shadowColor = Color(0, 0, 0, 0.3f);
    return Shapes::RoundedRect(160, 72, 36, s);
}

Sprite CoinSprite() {
    return Shapes::Painted("ui:coin", 104, 104, {100, {0.5f, 0.5f}, {}, 4}, [](ShapeBaker& b) {
        ShapeStyle rim;
        rim.fill = Color::RGB8(255, 200, 40);
        rim.gradient = GradientKind::Vertical;
        rim.fill2 = Color::RGB8(230, 140, 20);
        rim.outline = 6;
        rim.outlineColor = Color::RGB8(140, 80, 10);
        b.Circle({52, 52}, 48, rim);
        ShapeStyle face;
        face.fill = Color::RGB8(255, 226, 90);
        face.gradient = GradientKind::Vertical;
        face.fill2 = Color::RGB8(250, 176, 30);
        face.gloss = 0.6f;
        b.Circle({52, 52}, 32, face);
        ShapeStyle mark;
        mark.fill = Color::RGB8(220, 140, 20);
        // Centred on the coin: 46 + 12 / 2 = 52 and 32 + 40 / 2 = 52. It is painted last, or the
        // face would cover it.
        b.RoundedRect({46, 32}, {12, 40}, 6, mark);
    });
}

Sprite DiamondSprite() {
    return Shapes::Painted("ui:diamond", 112, 100, {100, {0.5f, 0.5f}, {}, 4}, [](ShapeBaker& b) {
        ShapeStyle body;
        body.fill = Color::RGB8(120, 236, 255);
        body.gradient = GradientKind::Vertical;
        body.fill2 = Color::RGB8(30, 150, 240);
        body.outline = 6;
        body.outlineColor = Color::RGB8(16, 70, 150);
        // The outline mirrors around x = 56, the middle of the 112 wide picture: 28 and 84, 6 and
        // 106. The facet below stops at 56, so it lightens one half only.
        b.Polygon({{28, 8}, {84, 8}, {106, 36}, {56, 94}, {6, 36}}, body);
        ShapeStyle facet;
        facet.fill = Color(1, 1, 1, 0.45f);
        b.Polygon({{32, 14}, {56, 14}, {44, 34}, {14, 34}}, facet);
    });
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder, float match) {
    GameObject* o = GameObject::Create(name);
    // Called for its effect, not its result: the object has its RectTransform before the Canvas is
    // added.
    RectOf(o);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->matchWidthOrHeight = match;
    return o;
}

GameObject* Element(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    RectOf(o)->Place(anchor, position, size);
    return o;
}

GameObject* Overlay(GameObject* parent, const std::string& name, float dim) {
    GameObject* o = GameObject::Create(name, parent);
    RectOf(o)->Stretch();
    auto* img = o->AddComponent<Image>();
    img->color = Color(0.05f, 0.06f, 0.12f, dim);
    return o;
}

Image* MakeImage(GameObject* parent, const std::string& name, const Sprite& sprite, Vec2 anchor, Vec2 position,
                 Vec2 size, Color colour) {
    GameObject* o = Element(parent, name, anchor, position, size);
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->color = colour;
    // A sprite with a border is sliced, so its corners keep their shape when the size differs from
    // the baked one. An empty sprite ends the test early and is drawn as Simple.
    img->type = sprite && !sprite.border().IsZero() ? ImageType::Sliced : ImageType::Simple;
    return img;
}

GameObject* Panel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color fill,
                  Color outline) {
    Image* img = MakeImage(parent, name, PanelSprite(fill, outline), anchor, position, size);
    img->type = ImageType::Sliced;
    return img->gameObject();
}

// The font size is an upper limit: bestFit may shrink it to half, so 48 can go down to 24. Only an
// outlined label gets a shadow, cast downward by 0.9 of the outline, so 3 gives -2.7.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
            Vec2 position, Vec2 size, Color colour, float outline, TextAnchor align) {
    GameObject* o = Element(parent, name, anchor, position, size);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = colour;
    t->alignment = align;
    t->outlineWidth = outline;
    t->outlineColor = Color::RGB8(28, 30, 58);
    if (outline > 0) t->shadowOffset = {0, -outline * 0.9f};
    t->shadowColor = Color(0, 0, 0, 0.3f);
    t->bestFit = true;
    t->minFontSize = fontSize * 0.5f;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 position,
                   Vec2 size, Color base, float fontSize) {
    Image* img = MakeImage(parent, name, ButtonSprite(base), anchor, position, size);
    img->type = ImageType::Sliced;
    GameObject* o = img->gameObject();
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    GameObject* l = Label(o, "Label", label, fontSize, {0.5f, 0.5f}, {0, 4}, size - Vec2{24, 24})->gameObject();
    // Replaces the fixed rectangle given to Label, so the caption follows when the button is
    // resized. Text turns its raycastTarget off, which leaves clicks on the caption to the
    // button's image.
    RectOf(l)->Stretch(14, 14, 14, 10);
    return b;
}

GameObject* ProgressBar(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color fill,
                        float amount) {
    Image* back = MakeImage(parent, name, BarBackSprite(), anchor, position, size);
    back->type = ImageType::Sliced;
    GameObject* bar = back->gameObject();
    // The fill has to stay the first child, because BarFill finds it by position and not by name.
    GameObject* f = GameObject::Create("Fill", bar);
    RectOf(f)->Stretch(8, 8, 8, 8);
    auto* fi = f->AddComponent<Image>();
    fi->sprite = BarFillSprite(fill);
    fi->type = ImageType::Filled;
    fi->fillMethod = FillMethod::Horizontal;
    fi->fillAmount = amount;
    fi->raycastTarget = false;
    Text* t = Label(bar, "Label", fmt::format("{}%", static_cast<int>(amount * 100 + 0.5f)), size.y * 0.62f,
                    {0.5f, 0.5f}, {0, 2}, size, Color::white, 3);
    RectOf(t->gameObject())->Stretch(0, 0, 0, 0);
    return bar;
}

Image* BarFill(GameObject* bar) {
    if (!bar) return nullptr;
    GameObject* f = bar->ChildAt(0);
    return f ? f->GetComponent<Image>() : nullptr;
}

Switch* MakeSwitch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, bool on) {
    ShapeStyle ts;
    // White, because Switch::Apply sets the track's color to the on or off shade, and a coloured
    // fill would mix with it.
    ts.fill = Color::white;
    ts.gradient = GradientKind::Vertical;
    ts.fill2 = Color::RGB8(214, 214, 214);
    ts.outline = 5;
    ts.outlineColor = Color::RGB8(60, 60, 70);
    Image* track = MakeImage(parent, name, Shapes::RoundedRect(150, 76, 38, ts), anchor, position, {150, 76});
    track->type = ImageType::Sliced;
    GameObject* o = track->gameObject();
    ShapeStyle ks;
    ks.fill = Color::white;
    ks.gradient = GradientKind::Vertical;
    ks.fill2 = Color::RGB8(226, 230, 240);
    ks.outline = 4;
    ks.outlineColor = Color::RGB8(60, 60, 70);
    ks.shadowBlur = 3;
    ks.shadowOffset = {0, 4};
    ks.shadowColor = Color(0, 0, 0, 0.3f);
    Image* knob = MakeImage(o, "Knob", Shapes::Circle(30, ks), {0.5f, 0.5f}, {0, 0}, {60, 60});
    knob->type = ImageType::Simple;
    knob->raycastTarget = false;
    auto* sw = o->AddComponent<Switch>();
    sw->track = track;
    sw->knob = knob->rectTransform();
    sw->SetIsOn(on, false);
    // Run by hand once the track, knob and state are set, so the switch appears at rest in its
    // state instead of sliding there. SetIsOn above passes false so that building it fires no
    // event.
    sw->Awake();
    return sw;
}

ParticleBurst* Confetti(GameObject* parent, Vec2 anchor, Vec2 position, int count) {
    GameObject* o = Element(parent, "Confetti", anchor, position, {10, 10});
    auto* b = o->AddComponent<ParticleBurst>();
    b->playOnAwake = false;
    b->count = count;
    b->speedMin = 700;
    b->speedMax = 1500;
    b->direction = 90;
    b->spread = 110;
    b->gravity = 1500;
    b->drag = 0.9f;
    b->lifetimeMin = 2.0f;
    b->lifetimeMax = 3.2f;
    b->sizeStart = 34;
    b->sizeEnd = 26;
    b->aspect = 0.55f;
    b->spin = 540;
    b->startColors = {Palette::Red, Palette::Yellow, Palette::Blue, Palette::Green, Palette::Purple, Palette::Orange};
    // The last colour has no alpha, so the pieces fade out instead of vanishing at full strength.
    b->colorOverLife = {Color::white, Color::white, Color::white.WithAlpha(0)};
    b->sprite = Shapes::RoundedRect(20, 32, 6, ShapeStyle{}, 64);
    b->useRealTime = true;
    // Started only now, after every setting is in place; playOnAwake is off for the same reason.
    b->Play();
    return b;
}

// Builds three levels: the root takes drags and holds the ScrollRect, the viewport clips, and the
// content moves inside it.
ScrollRect* ScrollView(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       bool horizontal, bool paged) {
    GameObject* root = Element(parent, name, anchor, position, size);
    auto* catcher = root->AddComponent<Image>();  // catches drags over empty parts
    catcher->color = Color(1, 1, 1, 0);
    GameObject* vp = GameObject::Create("Viewport", root);
    RectOf(vp)->Stretch();
    vp->AddComponent<RectMask>();
    GameObject* content = GameObject::Create("Content", vp);
    auto* crt = RectOf(content);
    // The content is pinned to the edge where scrolling starts, left or top, with its pivot there
    // too, so it grows away from that edge. Across the scroll direction the anchors stretch, and a
    // sizeDelta of 0 means exactly as large as the viewport.
    if (horizontal) {
        crt->anchorMin = {0, 0};
        crt->anchorMax = {0, 1};
        crt->pivot = {0, 0.5f};
        crt->sizeDelta = {size.x, 0};
    } else {
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {0, size.y};
    }
    crt->anchoredPosition = {0, 0};
    // A plain list sizes its content from its children. A paged view gets no LayoutGroup, so the
    // content keeps the size of one view until the caller sets it and places the pages.
    if (!paged) {
        auto* lg = content->AddComponent<LayoutGroup>();
        lg->axis = horizontal ? LayoutGroup::Axis::Horizontal : LayoutGroup::Axis::Vertical;
        lg->fitContent = true;
        lg->paddingStart = lg->paddingEnd = 12;
    }
    auto* sr = root->AddComponent<ScrollRect>();
    sr->viewport = RectOf(vp);
    sr->content = crt;
    sr->horizontal = horizontal;
    sr->vertical = !horizontal;
    sr->paged = paged;
    return sr;
}
}  // namespace UIKit
