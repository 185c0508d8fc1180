/*
 * Keeps the list of live canvases and walks their trees to draw them. VisitUI goes from a root
 * canvas down, handing its callbacks the transform, alpha and clip accumulated so far;
 * DrawCanvases does this for each of Roots() in order. Positions are in canvas units with y upward
 * until they are turned into screen pixels with y downward. FindCover looks for opaque pictures
 * that span the screen, so that what lies behind them need only be prepared. PlaceAsDrawn repeats
 * the walk's placement sums for one element, so a change to one must be made in both.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UITree.h"

namespace {
// Built on first use, so it exists whenever a canvas constructor needs it. The pointers are not
// owned: constructors add them and the destructor takes them out.
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> l;
    return l;
}
}  // namespace

namespace {
void EnsureDispatchHook() { EventSystem::Install(); }
}  // namespace

Canvas::Canvas() {
    List().push_back(this);
    EnsureDispatchHook();
}
// Written by hand because a copy must enter itself in the list; a defaulted copy would leave it
// out, and Roots() would not find it.
Canvas::Canvas(const Canvas& o)
    : ComponentOf<Canvas>(o), referenceResolution(o.referenceResolution), matchWidthOrHeight(o.matchWidthOrHeight),
      scaleWithScreenSize(o.scaleWithScreenSize), sortingOrder(o.sortingOrder) {
    List().push_back(this);
    EnsureDispatchHook();
}
Canvas::~Canvas() {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<Canvas*>& Canvas::All() { return List(); }

// Blends the two ratios as powers of two, so doubling and halving weigh the same. From 1920x1080
// to 3840x1080 the logs are 1 and 0, and a match of 0.5 gives 2^0.5, about 1.41. Any size that is
// zero or negative gives 1, which keeps the logarithm and later divisions valid.
float Canvas::ScaleFor(Vec2 ref, float match, Vec2 screen) {
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    float m = std::clamp(match, 0.0f, 1.0f);
    return std::pow(2.0f, lw + (lh - lw) * m);
}
Vec2 Canvas::DefaultSize() {
    Vec2 s = CurrentScreenSize();
    // Match 0 follows the width alone: a 2400x1080 screen gives 1.25 and a canvas of 1920x864.
    float k = ScaleFor({1920, 1080}, 0, s);
    return {s.x / k, s.y / k};
}
float Canvas::scaleFactor() const {
    if (!scaleWithScreenSize) return 1;
    return ScaleFor(referenceResolution, matchWidthOrHeight, CurrentScreenSize());
}
Vec2 Canvas::size() const {
    Vec2 s = CurrentScreenSize();
    float k = scaleFactor();
    return {s.x / k, s.y / k};
}
Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    float k = scaleFactor();
    // Canvas points count up from the bottom left, screen points down from the top left: at scale
    // 1 on a 1080-high screen, y 100 becomes 980. ScreenToCanvas is the exact inverse.
    return {p.x * k, CurrentScreenSize().y - p.y * k};
}
Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    float k = scaleFactor();
    return {p.x / k, (CurrentScreenSize().y - p.y) / k};
}
// What makes a canvas nested is a RectTransform on any ancestor, not necessarily another Canvas.
bool Canvas::IsRoot() const {
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<RectTransform>()) return false;
    return true;
}

void Canvas::Awake() { RectOf(gameObject()); }
void Canvas::OnApplicationFocus(bool focus) {
    if (!focus) EventSystem::ReleaseAll();
}

// The list also holds canvases not attached to an object, so owner_ is tested before the calls
// that need one.
std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> out;
    for (Canvas* c : List())
        if (c->owner_ && !c->destroyPending_ && c->isActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    // Equal sorting orders fall back to the creation index, which keeps the draw order the same
    // from frame to frame.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject()->creationIndex_ < b->gameObject()->creationIndex_;
    });
    return out;
}

// A UI rect's y is its bottom edge and a screen rect's y its top, hence the added height before
// the flip.
RectF UIVisit::ScreenRect() const {
    UIRect r = xf.Apply(rect);
    return {r.x * scale, screenHeight - (r.y + r.height) * scale, r.width * scale, r.height * scale};
}

namespace {
// When enter returns false, neither the children nor leave are run, so enter must undo or avoid
// anything leave would have to balance.
void VisitNode(GameObject* o, const UIVisit& parent, const std::function<bool(const UIVisit&)>& enter,
               const std::function<void(const UIVisit&)>& leave, bool drawing) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    UIVisit v = parent;
    v.obj = o;
    if (auto* rt = o->GetComponent<RectTransform>()) {
        // Both lines measure against the parent's rect; v.rect is replaced only after the
        // transform has been taken from it.
        v.xf = parent.xf * rt->LocalToParent(parent.rect);
        v.rect = rt->RectIn(parent.rect);
        // Only drawing walks see drawScale, so a squashed button keeps its full shape in other
        // walks. The offset holds the centre still: with centre 100 and scale 0.93 it is 7, and
        // 100 x 0.93 + 7 = 100.
        if (drawing && (rt->drawScale.x != 1 || rt->drawScale.y != 1)) {
            Vec2 c = v.rect.center();
            UIXform around{rt->drawScale, {c.x - c.x * rt->drawScale.x, c.y - c.y * rt->drawScale.y}};
            v.xf = v.xf * around;
        }
    }
    if (auto* g = o->GetComponent<CanvasGroup>()) {
        v.alpha *= g->alpha;
        v.interactable = v.interactable && g->interactable;
        v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
    }
    // Runs before the children are visited, so they are placed by this walk's layout and not the
    // previous one's.
    if (auto* lg = o->GetComponent<LayoutGroup>())
        if (lg->enabled()) lg->Arrange(v.rect);
    bool clip = false;
    if (auto* m = o->GetComponent<RectMask>()) {
        if (m->enabled()) {
            RectF r = v.ScreenRect();
            // Clips are in screen pixels and can only shrink on the way down, as a nested mask is
            // cut by the ones around it.
            v.clip = v.hasClip ? v.clip.Intersect(r) : r;
            v.hasClip = true;
            clip = true;
        }
    }
    (void)clip;
    if (!enter(v)) return;
    // An empty clip skips the children, but leave still runs to match the enter above.
    if (!(v.hasClip && v.clip.Empty())) {
        // Children may be added while walking (a click spawning a panel): walk a copy.
        std::vector<GameObject*> kids = o->children();
        for (GameObject* c : kids) VisitNode(c, v, enter, leave, drawing);
    }
    leave(v);
}
}  // namespace

void VisitUI(Canvas* root, const std::function<bool(const UIVisit&)>& enter,
             const std::function<void(const UIVisit&)>& leave, bool forDrawing) {
    if (!root) return;
    GameObject* o = root->gameObject();
    UIVisit v;
    v.scale = root->scaleFactor();
    v.screenHeight = CurrentScreenSize().y;
    Vec2 s = root->size();
    v.obj = o;
    // The root's rect is centred on the origin and moved by half its size: 1920x1080 spans -960 to
    // 960 and is shifted by 960, 540. The root's own RectTransform is not read.
    v.xf = UIXform{{1, 1}, {s.x * 0.5f, s.y * 0.5f}};
    v.rect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    if (auto* g = o->GetComponent<CanvasGroup>()) {
        v.alpha = g->alpha;
        v.interactable = g->interactable;
        v.blocksRaycasts = g->blocksRaycasts;
    }
    if (!enter(v)) return;
    std::vector<GameObject*> kids = o->children();
    for (GameObject* c : kids) VisitNode(c, v, enter, leave, forDrawing);
    leave(v);
}

namespace UIRender {
namespace {
// Where an element is drawn this frame, worked out as the drawing walk does it from its root
// canvas down. False when it is not drawn plainly: under a layout group or a mask, in a canvas
// that is not an active root, or faded.
bool PlaceAsDrawn(GameObject* o, UIVisit& v, Canvas*& root) {
    // Collected from the element up to its root canvas, then walked backwards so that parents are
    // applied first.
    std::vector<GameObject*> chain;
    Canvas* c = nullptr;
    for (GameObject* g = o; g && !c; g = g->parent()) {
        chain.push_back(g);
        if (auto* k = g->GetComponent<Canvas>(); k && k->IsRoot()) c = k;
    }
    if (!c || !c->isActiveAndEnabled()) return false;
    root = c;
    v = {};
    v.scale = c->scaleFactor();
    v.screenHeight = CurrentScreenSize().y;
    const Vec2 s = c->size();
    v.xf = UIXform{{1, 1}, {s.x * 0.5f, s.y * 0.5f}};
    v.rect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    for (size_t i = chain.size(); i-- > 0;) {
        GameObject* g = chain[i];
        if (!g->activeSelf()) return false;
        // The last entry is the root canvas, whose placement is already set above.
        if (i + 1 < chain.size()) {
            if (auto* rt = g->GetComponent<RectTransform>()) {
                const UIRect parentRect = v.rect;
                v.xf = v.xf * rt->LocalToParent(parentRect);
                v.rect = rt->RectIn(parentRect);
                if (rt->drawScale.x != 1 || rt->drawScale.y != 1) {
                    const Vec2 m = v.rect.center();
                    v.xf = v.xf * UIXform{rt->drawScale, {m.x - m.x * rt->drawScale.x, m.y - m.y * rt->drawScale.y}};
                }
            }
        }
        if (auto* grp = g->GetComponent<CanvasGroup>()) v.alpha *= grp->alpha;
        // Layouts and masks are ruled out on ancestors only: the element's own affect its
        // children, not its own picture.
        if (i > 0) {
            if (auto* lg = g->GetComponent<LayoutGroup>(); lg && lg->enabled()) return false;
            if (auto* m = g->GetComponent<RectMask>(); m && m->enabled()) return false;
        }
    }
    return v.alpha >= 0.999f;
}

// The screen columns [x0, x1) an image surely paints opaque from the top of the screen to the
// bottom; false when there are none. The picture's opaque columns are narrowed by two texels and
// a pixel on each side for the filtering at their edges and the renderer's whole-pixel placement.
bool OpaqueSpan(Image* img, int& x0, int& x1, Canvas*& root) {
    if (!img->isActiveAndEnabled() || !img->sprite || img->preserveAspect || img->sprite.padding() != 0) return false;
    if (img->type == ImageType::Sliced || (img->type == ImageType::Filled && img->fillAmount < 1)) return false;
    UIVisit v;
    if (!PlaceAsDrawn(img->gameObject(), v, root)) return false;
    if (img->Tinted(v.alpha).a < 0.999f) return false;
    SpriteData* d = img->sprite.data();
    const SpriteData::Columns& cols = d->OpaqueColumns();
    // The trim of two texels on each side uses up four columns, so four or fewer leave nothing.
    if (cols.x1 - cols.x0 <= 4) return false;
    UIDrawContext ctx;
    ctx.xf = v.xf;
    ctx.rect = v.rect;
    ctx.canvasScale = v.scale;
    ctx.screenHeight = v.screenHeight;
    const RectF r = ctx.ScreenRect();
    const Vec2 screen = CurrentScreenSize();
    // Placed on whole pixels as the renderer does it (truncating), it must reach both edges.
    const int top = static_cast<int>(r.y), rows = static_cast<int>(r.h);
    if (top > 0 || top + rows < static_cast<int>(screen.y)) return false;
    const float kx = r.w / static_cast<float>(d->width);
    // The extra pixel also narrows the span. A 960-texel opaque picture drawn 1920 wide from x 0
    // has kx 2 and gives 5 to 1915, so a picture must overhang the screen to reach both edges by
    // itself.
    x0 = static_cast<int>(std::ceil(r.x + (cols.x0 + 2) * kx)) + 1;
    x1 = static_cast<int>(std::floor(r.x + (cols.x1 - 2) * kx)) - 1;
    return x1 > x0;
}
}  // namespace

bool FindCover(Cover& out) {
    const auto& images = Image::ScreenCovers();
    if (images.empty()) return false;
    struct Span {
        int x0, x1;
        GameObject* obj;
        Canvas* canvas;
    };
    std::vector<Span> spans;
    for (Image* img : images) {
        int x0 = 0, x1 = 0;
        Canvas* root = nullptr;
        if (!OpaqueSpan(img, x0, x1, root)) continue;
        spans.push_back({x0, x1, img->gameObject(), root});
    }
    if (spans.empty()) return false;
    const int width = static_cast<int>(CurrentScreenSize().x);
    // The last canvas in drawing order whose covers span the screen from edge to edge.
    const std::vector<Canvas*> roots = Canvas::Roots();
    // Searched from the last drawn backwards, since the latest cover hides the most.
    for (auto c = roots.rbegin(); c != roots.rend(); ++c) {
        std::vector<Span> mine;
        for (const Span& s : spans)
            if (s.canvas == *c) mine.push_back(s);
        if (mine.empty()) continue;
        std::sort(mine.begin(), mine.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
        // Sweeps from the left edge, extending reach only by spans that start at or before it. On
        // a 1920-wide screen, -10 to 900 and 880 to 1930 move it to 900 and then 1930, a full
        // cover; if the second began at 905, reach would stay at 900 and the canvas would be
        // passed over.
        int reach = 0;
        for (const Span& s : mine)
            if (s.x0 <= reach) reach = std::max(reach, s.x1);
        if (reach < width) continue;
        out.canvas = *c;
        out.objects.clear();
        for (const Span& s : mine) out.objects.push_back(s.obj);
        return true;
    }
    return false;
}

void DrawCanvases(const Cover* cover) {
    // Hidden until the walk reaches the first of the cover's pictures.
    bool hidden = cover != nullptr;
    for (Canvas* c : Canvas::Roots()) {
        // Earlier canvases are dropped whole once preparing time runs out. The cover's canvas is
        // still walked, because only the walk can find the picture that ends the hidden part.
        if (hidden && c != cover->canvas) {
            if (!Draw::PrepareTimeLeft()) continue;
        }
        VisitUI(
            c,
            [&](const UIVisit& v) {
                // Returns before any clip is pushed, which matters because leave will not run for
                // this node.
                if (v.alpha <= 0.001f) return false;
                // Tested before the element draws, so the first cover picture met is itself drawn
                // for real and not just prepared.
                if (hidden && std::find(cover->objects.begin(), cover->objects.end(), v.obj) != cover->objects.end()) {
                    hidden = false;
                    Draw::EndPrepare();
                }
                const bool mask = v.obj->GetComponent<RectMask>() && v.obj->GetComponent<RectMask>()->enabled();
                if (hidden && !Draw::PrepareTimeLeft()) {  // no time left to prepare: on toward the cover
                    // Leave pops a clip for every enabled mask, so it has to be pushed even when
                    // the element is not drawn.
                    if (mask) Draw::PushClip(v.clip);
                    return true;
                }
                UIDrawContext ctx;
                ctx.xf = v.xf;
                ctx.rect = v.rect;
                ctx.alpha = v.alpha;
                ctx.canvasScale = v.scale;
                ctx.screenHeight = v.screenHeight;
                // Components on one object draw in their list order, so later ones land on top.
                for (auto& comp : v.obj->components()) {
                    if (comp->destroyPending_ || !comp->enabled()) continue;
                    if (auto* g = dynamic_cast<Graphic*>(comp.get())) {
                        g->DrawUI(ctx);
                    } else if (auto* pb = dynamic_cast<ParticleBurst*>(comp.get())) {
                        pb->DrawUI(ctx.ToScreen({0, 0}), ctx.PixelsPerUnitX());
                    }
                }
                // Pushed after the object's own components have drawn, so its mask cuts its
                // children but not itself; leave pops it once they are done.
                if (mask) Draw::PushClip(v.clip);
                return true;
            },
            [](const UIVisit& v) {
                if (auto* m = v.obj->GetComponent<RectMask>(); m && m->enabled()) Draw::PopClip();
            },
            true);
        if (hidden && c == cover->canvas) {  // the cover was not reached: draw the rest as it is
            hidden = false;
            Draw::EndPrepare();
        }
    }
}
}  // namespace UIRender
