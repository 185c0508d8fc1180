#include "platform/render/Background.h"

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"

namespace {
std::vector<Background*>& List() {
    static std::vector<Background*> l;
    return l;
}
}  // namespace

Background::Background() { List().push_back(this); }
Background::Background(const Background& o)
    : ComponentOf<Background>(o), sprite(o.sprite), tint(o.tint), top(o.top), bottom(o.bottom), order(o.order) {
    List().push_back(this);
}
Background::~Background() {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<Background*>& Background::All() { return List(); }

bool Background::HidesWhatIsUnder() const {
    if (sprite || tint.a < 0.999f) return false;
    const Sprite g = Shapes::Gradient(Renderer::Width(), Renderer::Height(), top, bottom);
    const SpriteData* d = g.data();
    return d && d->mapped && d->opaque && d->width == Renderer::Width() && d->height == Renderer::Height();
}

void Background::Draw() {
    float W = static_cast<float>(Renderer::Width()), H = static_cast<float>(Renderer::Height());
    if (!sprite) {
        // Baked at the screen's size, so drawing it is a plain copy.
        Sprite g = Shapes::Gradient(static_cast<int>(W), static_cast<int>(H), top, bottom);
        Draw::SpriteRect(g, {0, 0, W, H}, tint);
        return;
    }
    float sw = static_cast<float>(sprite.width()), sh = static_cast<float>(sprite.height());
    float scale = std::max(W / sw, H / sh);
    float dw = sw * scale, dh = sh * scale;
    Draw::SpriteRect(sprite, {(W - dw) * 0.5f, (H - dh) * 0.5f, dw, dh}, tint);
}
