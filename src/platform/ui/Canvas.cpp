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
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UITree.h"

namespace {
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

float Canvas::ScaleFor(Vec2 ref, float match, Vec2 screen) {
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    float m = std::clamp(match, 0.0f, 1.0f);
    return std::pow(2.0f, lw + (lh - lw) * m);
}
Vec2 Canvas::DefaultSize() {
    Vec2 s = CurrentScreenSize();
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
    return {p.x * k, CurrentScreenSize().y - p.y * k};
}
Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    float k = scaleFactor();
    return {p.x / k, (CurrentScreenSize().y - p.y) / k};
}
bool Canvas::IsRoot() const {
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<RectTransform>()) return false;
    return true;
}

void Canvas::Awake() { RectOf(gameObject()); }
void Canvas::OnApplicationFocus(bool focus) {
    if (!focus) EventSystem::ReleaseAll();
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> out;
    for (Canvas* c : List())
        if (c->owner_ && !c->destroyPending_ && c->isActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject()->creationIndex_ < b->gameObject()->creationIndex_;
    });
    return out;
}

RectF UIVisit::ScreenRect() const {
    UIRect r = xf.Apply(rect);
    return {r.x * scale, screenHeight - (r.y + r.height) * scale, r.width * scale, r.height * scale};
}

namespace {
void VisitNode(GameObject* o, const UIVisit& parent, const std::function<bool(const UIVisit&)>& enter,
               const std::function<void(const UIVisit&)>& leave, bool drawing) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    UIVisit v = parent;
    v.obj = o;
    if (auto* rt = o->GetComponent<RectTransform>()) {
        v.xf = parent.xf * rt->LocalToParent(parent.rect);
        v.rect = rt->RectIn(parent.rect);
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
    if (auto* lg = o->GetComponent<LayoutGroup>())
        if (lg->enabled()) lg->Arrange(v.rect);
    bool clip = false;
    if (auto* m = o->GetComponent<RectMask>()) {
        if (m->enabled()) {
            RectF r = v.ScreenRect();
            v.clip = v.hasClip ? v.clip.Intersect(r) : r;
            v.hasClip = true;
            clip = true;
        }
    }
    (void)clip;
    if (!enter(v)) return;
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
void DrawCanvases() {
    for (Canvas* c : Canvas::Roots()) {
        VisitUI(
            c,
            [](const UIVisit& v) {
                if (v.alpha <= 0.001f) return false;
                UIDrawContext ctx;
                ctx.xf = v.xf;
                ctx.rect = v.rect;
                ctx.alpha = v.alpha;
                ctx.canvasScale = v.scale;
                ctx.screenHeight = v.screenHeight;
                for (auto& comp : v.obj->components()) {
                    if (comp->destroyPending_ || !comp->enabled()) continue;
                    if (auto* g = dynamic_cast<Graphic*>(comp.get())) {
                        g->DrawUI(ctx);
                    } else if (auto* pb = dynamic_cast<ParticleBurst*>(comp.get())) {
                        pb->DrawUI(ctx.ToScreen({0, 0}), ctx.PixelsPerUnitX());
                    }
                }
                if (auto* m = v.obj->GetComponent<RectMask>(); m && m->enabled()) Draw::PushClip(v.clip);
                return true;
            },
            [](const UIVisit& v) {
                if (auto* m = v.obj->GetComponent<RectMask>(); m && m->enabled()) Draw::PopClip();
            },
            true);
    }
}
}  // namespace UIRender
