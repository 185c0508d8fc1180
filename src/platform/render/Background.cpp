#include "platform/render/Background.h"

#include <algorithm>
#include <cstdint>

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
    if (rowsOpaque_ && rowsHeight_ == Renderer::Height() && tint == Color::white) return true;  // drawn as rows
    const Sprite g = Shapes::Gradient(Renderer::Width(), Renderer::Height(), top, bottom);
    const SpriteData* d = g.data();
    return d && d->mapped && d->opaque && d->width == Renderer::Width() && d->height == Renderer::Height();
}

bool Background::DrawRows(int w, int h) {
    if (w <= 0 || h <= 0 || tint.r != 1 || tint.g != 1 || tint.b != 1 || tint.a != 1) return false;
    if (rowsHeight_ != h || rowsTop_ != top || rowsBottom_ != bottom) {
        ShapeBaker column(1, h);
        column.FillGradient(top, bottom, GradientKind::Vertical);
        rows_ = column.TakeBytes();
        rowsHeight_ = h;
        rowsTop_ = top;
        rowsBottom_ = bottom;
        rowsOpaque_ = rows_.size() == static_cast<size_t>(h) * 4;  // nothing painted: a headless run
        for (size_t i = 3; rowsOpaque_ && i < rows_.size(); i += 4) rowsOpaque_ = rows_[i] == 255;
    }
    if (!rowsOpaque_) return false;
    for (int y = 0; y < h;) {
        const uint8_t* c = &rows_[static_cast<size_t>(y) * 4];
        int n = 1;
        while (y + n < h && std::equal(c, c + 4, &rows_[static_cast<size_t>(y + n) * 4])) ++n;
        Draw::FillRect({0, static_cast<float>(y), static_cast<float>(w), static_cast<float>(n)},
                       Color::RGB8(c[0], c[1], c[2], c[3]));
        y += n;
    }
    return true;
}

void Background::Draw() {
    float W = static_cast<float>(Renderer::Width()), H = static_cast<float>(Renderer::Height());
    if (!sprite) {
        // Every row of the gradient is one colour: opaque and untinted, it is drawn as a fill per
        // row, the same pixels as a picture of it baked at the screen's size, without holding a
        // screen's worth of them (10 MB at 2400x1080).
        if (DrawRows(static_cast<int>(W), static_cast<int>(H))) return;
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
