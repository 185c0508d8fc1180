#pragma once
// A text label: font size in canvas units, colour, alignment in its rectangle, word wrapping,
// an outline and a drop shadow, and per-character colours (the typing effect recolours one
// character at a time). Glyphs come from the font atlas for the label's pixel size; the layout
// is redone only when the text, the size or the rectangle's width change. Animated scales
// stretch the laid-out glyphs rather than asking the font for new sizes.
#include <chrono>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public ComponentOf<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    float fontSize = 48;
    Fonts::Weight weight = Fonts::Weight::Bold;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Shrink the font (down to minFontSize) until the text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 12;
    float outlineWidth = 0;  // canvas units
    Color outlineColor = Color::RGB8(30, 30, 50);
    Vec2 shadowOffset{0, 0};  // canvas units, y up; (0, 0) = no shadow
    Color shadowColor{0, 0, 0, 0.35f};

    // Per-character colours, by character index (code points); cleared when the text changes.
    void SetCharColor(int index, Color c);
    void ClearCharColors();
    int characterCount() const;

    // Size of the laid-out text in canvas units (for fitting backgrounds around labels).
    Vec2 PreferredSize();
    int layoutCount() const { return layoutCount_; }  // how often it was laid out (tests)
    int composeCount() const { return composeCount_; }  // how often its picture was made
    // Labels are composed into one picture (remade when the text, its layout or its colours
    // change) and drawn with one copy; off draws glyph by glyph.
    static inline bool composeLabels = true;

    void DrawUI(const UIDrawContext& ctx) override;
    // Makes ahead, while the text is hidden, the glyphs its first draw would make: its size is
    // worked out for its rectangle as it is now, then its characters' glyphs (and their outlined
    // ones) are made one by one until the deadline. True once all are made.
    bool PrepareGlyphs(std::chrono::steady_clock::time_point deadline);

    struct Placed {
        uint32_t cp;
        int index;      // character index in the text
        float x, y;     // picture position relative to the layout's top-left, pixels
        const Glyph* glyph;
    };

private:
    // sizeOnly: only the font size (and its atlases) is worked out, no glyph is made, and the
    // next Layout lays the text out afresh.
    void Layout(float canvasScale, float widthUnits, float heightUnits, bool sizeOnly = false);
    bool LayoutCurrent(float canvasScale, float widthUnits, float heightUnits) const;
    // PrepareGlyphs' progress: the characters whose glyphs it made, for the size it worked out
    // for this scale, rectangle, font size and text (its colour serial).
    size_t preparedGlyphs_ = 0;
    float prepScale_ = -1, prepW_ = -1, prepH_ = -1, prepFont_ = -1;
    uint64_t prepSerial_ = UINT64_MAX;
    std::string text_;
    std::vector<uint32_t> cps_;
    std::vector<Color> charColors_;
    std::vector<bool> hasCharColor_;
    // Layout cache.
    std::vector<Placed> placed_;
    std::vector<float> lineWidths_;
    float layoutW_ = 0, layoutH_ = 0;
    int pixelSize_ = 0, outlinePx_ = 0;
    GlyphAtlas* atlas_ = nullptr;
    GlyphAtlas* outlineAtlas_ = nullptr;
    float cacheScale_ = -1, cacheW_ = -1, cacheH_ = -1, cacheFont_ = -1, cacheOutline_ = -1;
    int cacheAlign_ = -1, cacheWrap_ = -1, cacheBest_ = -1, cacheWeight_ = -1;
    float cacheSpacing_ = -1;
    bool dirty_ = true;
    int layoutCount_ = 0;
    // Composed picture.
    void Compose();
    Sprite picture_;
    float pictureX_ = 0, pictureY_ = 0;  // its top-left relative to the layout's, pixels
    uint64_t layoutSerial_ = 0, colourSerial_ = 0, composedLayout_ = UINT64_MAX, composedColours_ = UINT64_MAX;
    Color composedBase_, composedOutline_, composedShadow_;
    Vec2 composedShadowOffset_;
    int composeCount_ = 0;
};
