#pragma once
// Fonts: a bold sans found through fontconfig (DejaVu Sans Bold on Debian); without it any sans
// font with a logged warning; without any, a small built-in bitmap font. Glyphs are rendered
// once per font, pixel size and outline width into atlas pages and drawn from there.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

struct Glyph {
    int page = -1;
    SDL_Rect src{};     // in the atlas page
    int offsetX = 0;    // from the pen position to the picture's left edge
    int offsetY = 0;    // from the line's top to the picture's top edge
    int advance = 0;
};

class GlyphAtlas {
public:
    GlyphAtlas(void* ttfFont, int pixelSize, int outline, bool bitmap);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int pixelSize() const { return size_; }
    int outline() const { return outline_; }
    int ascent() const { return ascent_; }
    int lineHeight() const { return lineSkip_; }
    int height() const { return height_; }
    const Glyph& Get(uint32_t codepoint);
    // The pen advance Get(codepoint) would give, read from the font's metrics without making the
    // glyph's picture: measuring a text at sizes it is then not drawn at costs no glyphs.
    int Advance(uint32_t codepoint);
    int Kerning(uint32_t prev, uint32_t cp) const;
    SDL_Texture* PageTexture(int page);  // uploads pending glyphs
    SDL_Surface* PageSurface(int page) const;  // the atlas picture (ARGB8888, white glyphs)
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    struct Page {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        int generation = -1;
        bool dirty = true;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    SDL_Surface* RenderGlyphSurface(uint32_t cp, int& advance);
    bool Place(SDL_Surface* glyph, const SDL_Rect& crop, Glyph& g);
    bool Grow(Page& page, int w, int h);
    void* font_;  // TTF_Font*, nullptr for the bitmap font
    int size_, outline_;
    bool bitmap_;
    int ascent_ = 0, lineSkip_ = 0, height_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint32_t, int> advances_;  // measured, not yet made
    std::vector<Page> pages_;
};

namespace Fonts {
// Display: the chunky face of numbers and headlines (Cherry Bomb from fonts-cherrybomb), falling
// back to the bold sans when it is not installed.
enum class Weight { Bold, Regular, Display };
// Atlas for a weight, pixel size and outline width (pixels); never null.
GlyphAtlas* Get(Weight weight, int pixelSize, int outline = 0);
// Starts fontconfig's first load of its configuration and font list on a thread of its own, so the
// first text drawn does not wait the whole load on the main loop.
void LoadFontListAhead();
// Which font file serves a weight ("" = the built-in bitmap font).
std::string FilePath(Weight weight);
bool UsingBitmapFallback();
// Forces the bitmap font (tests of the fallback) or back to the system fonts.
void ForceBitmapFont(bool on);
void ClearAtlases();
}  // namespace Fonts

// Decodes UTF-8 into code points (bad bytes become U+FFFD).
std::vector<uint32_t> DecodeUtf8(const std::string& text);
