#pragma once
// A sprite stretched over the element's rectangle: simple, nine-sliced (rounded panels and
// buttons at any size with crisp corners) or filled (horizontal, vertical or radial, by
// fillAmount). Without a sprite it draws a plain tinted rectangle.
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public ComponentOf<Image, Graphic> {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Filled horizontally or vertically with a nine-slice sprite: the slice shrinks with the
    // amount and keeps its rounded ends (progress bars).
    bool fillKeepsEnds = true;
    bool preserveAspect = false;
    // Canvas units per sprite pixel for nine-slice borders.
    float pixelsPerUnitMultiplier = 1;

    // With the software renderer, nine-slices are drawn once per size into a picture of their
    // own and then copied whole (much cheaper than nine stretched pieces each frame).
    static inline bool cacheSlices = true;

    void SetNativeSize();
    void DrawUI(const UIDrawContext& ctx) override;

    // A picture that may hide everything drawn before it (a curtain's half). While it is shown,
    // each frame checks where it lies and which of its columns are opaque; when such pictures
    // together cover the screen, what they hide is not drawn. Set with MayCoverScreen().
    void MayCoverScreen();
    bool mayCoverScreen() const { return coversScreen_; }
    static const std::vector<Image*>& ScreenCovers();
    void OnCloned(const CloneMap& map) override;
    ~Image() override;

private:
    // A baked nine-slice; copies of the image start without one.
    struct SliceCache {
        SDL_Texture* texture = nullptr;
        int generation = -1, w = 0, h = 0;
        float scale = 0;
        const SpriteData* sprite = nullptr;
        SliceCache() = default;
        SliceCache(const SliceCache&) {}
        SliceCache& operator=(const SliceCache&) { return *this; }
        ~SliceCache() { Reset(); }
        void Reset();
    };
    SliceCache slices_;
    bool coversScreen_ = false;
    void DrawSliced(RectF r, Color c, float scale);
};
