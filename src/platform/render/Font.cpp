/*
 * Turns characters into positioned pictures in atlas pages, from a system font or the built-in
 * bitmap one. Fonts::Get picks or creates the atlas for a weight, size and outline; the atlas
 * renders a glyph the first time Get asks for it, crops it, packs it into a page surface and marks
 * that page dirty. PageTexture later uploads dirty pages, so it has to be called after the glyphs
 * it should show. Surfaces are the lasting copy, and textures are rebuilt from them when the
 * renderer's generation changes.
 */
#include "platform/render/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <thread>
#include <tuple>

#include "platform/core/FrameLog.h"
#include "platform/core/Log.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/Renderer.h"

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        int extra = 0;
        // The lead byte's high bits give the number of continuation bytes, and the mask keeps its
        // payload. For C3 A9, C3 leaves 3 with one byte to follow, and (3 << 6) | 0x29 gives E9.
        if (c < 0x80) { cp = c; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; extra = 1; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; extra = 2; }
        else if ((c >> 3) == 30) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        // A sequence cut off by the end of the text yields one U+FFFD and ends the decoding, which
        // keeps the loop below inside the string.
        if (extra > 0 && i + extra >= s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded again as a
        // possible start of its own.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {
constexpr int kPage = 1024;      // the largest page side
constexpr int kFirstPage = 128;  // a new page's side

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// Grows the alpha of a picture by r pixels in every direction (outline of the bitmap font).
void Dilate(SDL_Surface* s, int r) {
    if (r <= 0) return;
    // Reads from a copy: growing in place would let freshly set pixels spread again. The
    // neighbourhood is a square, so corners grow as far as edges.
    std::vector<Uint32> src(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + s->w * s->h);
    Uint32* dst = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 best = 0;
            for (int dy = -r; dy <= r && !best; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= s->w || yy >= s->h) continue;
                    if (src[yy * s->w + xx] >> 24) { best = 0xFFFFFFFFu; break; }
                }
            dst[y * s->w + x] = best;
        }
}
}  // namespace

GlyphAtlas::GlyphAtlas(void* ttf, int pixelSize, int outline, bool bitmap)
    : font_(ttf), size_(pixelSize), outline_(outline), bitmap_(bitmap) {
    if (bitmap_ || !font_) {
        bitmap_ = true;
        // Whole-number scale of a cell 9 units high, rounded to the nearest and at least 1. Size
        // 32 gives 36 / 9 = 4, so ascent 32, height 36 and line skip 40.
        int s = std::max(1, (pixelSize + 4) / 9);
        ascent_ = 8 * s;
        height_ = 9 * s;
        lineSkip_ = 10 * s;
    } else {
        TTF_Font* f = static_cast<TTF_Font*>(font_);
        ascent_ = TTF_FontAscent(f);
        height_ = TTF_FontHeight(f);
        lineSkip_ = TTF_FontLineSkip(f);  // layout reads the plain face's metrics
    }
}

GlyphAtlas::~GlyphAtlas() {
    for (auto& p : pages_) {
        if (p.surface) SDL_FreeSurface(p.surface);
        // A texture belongs to the renderer that made it and goes with it, so it is destroyed here
        // only while that same generation is live.
        if (p.texture && p.generation == Renderer::Generation() && Renderer::IsReady()) SDL_DestroyTexture(p.texture);
    }
    if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

// Returns a new ARGB8888 surface that the caller frees, or null when there is nothing to draw. The
// advance is set in either case, so blanks still move the pen.
SDL_Surface* GlyphAtlas::RenderGlyphSurface(uint32_t cp, int& advance) {
    if (bitmap_) {
        int s = std::max(1, (size_ + 4) / 9);
        // Five columns plus one of spacing, at the same scale the constructor used for the
        // metrics.
        advance = 6 * s;
        const uint8_t* rows = BitmapFont::Rows(cp);
        if (!rows && cp != ' ' && cp != '\t') rows = BitmapFont::Rows('?');
        int m = outline_;
        SDL_Surface* surf = NewSurface(5 * s + 2 * m, height_ + 2 * m);
        if (!surf || !rows) return surf;
        Uint32* px = static_cast<Uint32*>(surf->pixels);
        int pitch = surf->pitch / 4;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (rows[r] & (1 << (4 - c)))
                    for (int yy = 0; yy < s; ++yy)
                        for (int xx = 0; xx < s; ++xx) px[(m + s + r * s + yy) * pitch + m + c * s + xx] = 0xFFFFFFFFu;
        Dilate(surf, m);
        return surf;
    }
    TTF_Font* f = static_cast<TTF_Font*>(font_);
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    advance = adv;
    if (cp == ' ' || cp == '\t' || !TTF_GlyphIsProvided32(f, cp)) {
        // Recurses once at most, since '?' is known to be provided here; the advance becomes that
        // of '?', which Advance has to match.
        if (cp != ' ' && cp != '\t' && TTF_GlyphIsProvided32(f, '?')) return RenderGlyphSurface('?', advance);
        return nullptr;
    }
    SDL_Surface* g = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!g) return nullptr;
    // Get reads alpha as the top byte of a 32-bit pixel, so any other format is converted first.
    if (g->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(g);
        g = c;
    }
    return g;
}

// A page starts small and doubles as glyphs arrive (up to kPage a side), so the many sizes of
// text a screen uses cost a little each rather than a full page each. Glyphs keep their places
// when a page grows: the old picture is copied to its top-left corner.
bool GlyphAtlas::Grow(Page& page, int w, int h) {
    SDL_Surface* bigger = NewSurface(w, h);
    if (!bigger) return false;
    // Copies pixels with their alpha as they are; blending onto the empty surface would alter soft
    // edges.
    SDL_SetSurfaceBlendMode(page.surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(page.surface, nullptr, bigger, nullptr);
    SDL_FreeSurface(page.surface);
    page.surface = bigger;
    if (page.texture && page.generation == Renderer::Generation() && Renderer::IsReady())
        SDL_DestroyTexture(page.texture);
    // The new size needs a new texture, which PageTexture creates on its next call.
    page.texture = nullptr;
    page.dirty = true;
    return true;
}

// Packs glyphs left to right on shelves as high as their tallest glyph. False means a surface
// could not be made, and Get then records the glyph without a page.
bool GlyphAtlas::Place(SDL_Surface* glyph, const SDL_Rect& crop, Glyph& g) {
    int w = crop.w + 2, h = crop.h + 2;  // one pixel of air against filtering bleed
    // Only the newest page is tried; space left on earlier pages stays unused.
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page) {
        // Wider before a new shelf, taller before a new page.
        int pw = page->surface->w, ph = page->surface->h;
        while (page->shelfX + w > pw && pw < kPage) pw *= 2;
        // Reached when the page is already at full width: the next shelf starts below the tallest
        // glyph of this one. On a 128 page with shelfX 120, a 20 wide cell doubles the width to
        // 256 instead and stays on its shelf.
        if (page->shelfX + w > pw) {
            page->shelfY += page->shelfH;
            page->shelfX = 0;
            page->shelfH = 0;
        }
        while (page->shelfY + h > ph && ph < kPage) ph *= 2;
        if (page->shelfY + h > ph) page = nullptr;
        else if ((pw != page->surface->w || ph != page->surface->h) && !Grow(*page, pw, ph)) return false;
    }
    if (!page) {
        int side = kFirstPage;
        while (side < w || side < h) side *= 2;
        Page p;
        p.surface = NewSurface(side, side);
        if (!p.surface) return false;
        // Page has no destructor, so copies share the raw pointers and only the atlas destructor
        // frees them.
        pages_.push_back(p);
        page = &pages_.back();
    }
    SDL_Rect dst{page->shelfX + 1, page->shelfY + 1, crop.w, crop.h};
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_Rect src = crop;
    SDL_BlitSurface(glyph, &src, page->surface, &dst);
    g.page = static_cast<int>(pages_.size()) - 1;
    g.src = {page->shelfX + 1, page->shelfY + 1, crop.w, crop.h};
    page->shelfX += w;
    page->shelfH = std::max(page->shelfH, h);
    page->dirty = true;
    return true;
}

// Every result is cached, including blanks and failures with page -1, so a character is rendered
// once. The reference survives later insertions, as unordered_map does not move its elements.
const Glyph& GlyphAtlas::Get(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    FrameLog::Work work("glyph", FrameLog::On() ? fmt::format("{}px+{}", size_, outline_) : std::string());
    Glyph g;
    int advance = 0;
    SDL_Surface* surf = RenderGlyphSurface(cp, advance);
    g.advance = advance;
    if (surf) {
        // Crop to the inked part.
        SDL_LockSurface(surf);
        const Uint32* px = static_cast<const Uint32*>(surf->pixels);
        int pitch = surf->pitch / 4;
        // Starts as an inverted box; x1 still at -1 after the scan means no inked pixel, and the
        // glyph keeps page -1.
        int x0 = surf->w, y0 = surf->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surf->h; ++y)
            for (int x = 0; x < surf->w; ++x)
                if (px[y * pitch + x] >> 24) {
                    x0 = std::min(x0, x); y0 = std::min(y0, y);
                    x1 = std::max(x1, x); y1 = std::max(y1, y);
                }
        SDL_UnlockSurface(surf);
        if (x1 >= 0) {
            SDL_Rect crop{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
            // Outlined pictures are larger by the outline on every side.
            g.offsetX = x0 - outline_;
            g.offsetY = y0 - outline_;
            if (!Place(surf, crop, g)) g.page = -1;
        }
        SDL_FreeSurface(surf);
    }
    return glyphs_.emplace(cp, g).first->second;
}

int GlyphAtlas::Advance(uint32_t cp) {
    // A made glyph already holds its advance; advances_ serves characters that have only been
    // measured.
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(cp); it != advances_.end()) return it->second;
    int advance = 0;
    if (bitmap_) {
        advance = 6 * std::max(1, (size_ + 4) / 9);
    } else {
        // As RenderGlyphSurface: a character the face lacks is drawn, and advances, as '?'.
        TTF_Font* f = static_cast<TTF_Font*>(font_);
        uint32_t c = cp;
        if (cp != ' ' && cp != '\t' && !TTF_GlyphIsProvided32(f, cp) && TTF_GlyphIsProvided32(f, '?')) c = '?';
        int minx, maxx, miny, maxy;
        if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    }
    advances_.emplace(cp, advance);
    return advance;
}

int GlyphAtlas::Kerning(uint32_t prev, uint32_t cp) const {
    // A prev of 0 stands for no preceding character.
    if (bitmap_ || !font_ || !prev) return 0;
    return TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(font_), prev, cp);
}

SDL_Surface* GlyphAtlas::PageSurface(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[index].surface;
}

SDL_Texture* GlyphAtlas::PageTexture(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size()) || !Renderer::IsReady()) return nullptr;
    Page& p = pages_[index];
    // A texture of an older generation is overwritten, not destroyed, because it went with its
    // renderer.
    if (!p.texture || p.generation != Renderer::Generation()) {
        p.texture = SDL_CreateTexture(Renderer::Handle(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      p.surface->w, p.surface->h);
        p.generation = Renderer::Generation();
        if (!p.texture) return nullptr;
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        // A new texture has no content yet, so the whole page must be uploaded even if no glyph
        // was added.
        p.dirty = true;
    }
    if (p.dirty) {
        FrameLog::Work work("glyphUpload", "");
        SDL_UpdateTexture(p.texture, nullptr, p.surface->pixels, p.surface->pitch);
        p.dirty = false;
    }
    return p.texture;
}

namespace Fonts {
namespace {
bool g_forceBitmap = false;
bool g_searched[3] = {false, false, false};
std::string g_file[3];
std::map<std::tuple<int, int, int>, std::unique_ptr<GlyphAtlas>>& Atlases() {
    static std::map<std::tuple<int, int, int>, std::unique_ptr<GlyphAtlas>> a;
    return a;
}

// fontconfig's first load of its configuration and font cache, started ahead on a thread of its
// own (LoadFontListAhead); the first look-up waits for it.
struct AheadLoad {
    std::thread thread;
    ~AheadLoad() {
        // Destroying a std::thread that is still joinable ends the program, so exit waits for the
        // load.
        if (thread.joinable()) thread.join();
    }
} g_ahead;

// Returns the path of fontconfig's nearest match, or an empty string if there is none or the file
// cannot be opened. The weight is that of the face found, which may be lighter than the one asked
// for.
std::string Match(const char* pattern, int& weight) {
    weight = 0;
    if (g_ahead.thread.joinable()) g_ahead.thread.join();
    if (!FcInit()) return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    std::string file;
    if (m) {
        FcChar8* f = nullptr;
        // The string belongs to the matched pattern, so it is copied before the pattern is
        // destroyed.
        if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<const char*>(f);
        FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    if (!file.empty()) {
        if (FILE* fp = std::fopen(file.c_str(), "rb")) std::fclose(fp);
        else file.clear();
    }
    return file;
}

const std::string& Find(Weight w) {
    const int i = static_cast<int>(w);
    if (g_searched[i]) return g_file[i];
    // Set before searching, so a failed search is remembered too and its messages are logged once.
    g_searched[i] = true;
    int weight = 0;
    if (w == Weight::Display) {
        // fontconfig answers any family with its nearest match: take only the face asked for.
        std::string file = Match("Cherry Bomb", weight);
        if (file.find("CherryBomb") == std::string::npos) {
            Log::Debug("VESK| Fonts: Cherry Bomb (fonts-cherrybomb) not found, headlines use the bold sans");
            file = Find(Weight::Bold);
        }
        g_file[i] = file;
        // Returns early because the bold search has already logged an error if it found nothing.
        return g_file[i];
    }
    if (w == Weight::Bold) {
        g_file[i] = Match("DejaVu Sans:bold", weight);
        // The nearest match can be a lighter face, so the weight is checked before accepting it;
        // the last resort takes a sans of any weight.
        if (g_file[i].empty() || weight < FC_WEIGHT_BOLD) {
            std::string any = Match("sans-serif:bold", weight);
            if (any.empty() || weight < FC_WEIGHT_BOLD) {
                any = Match("sans-serif", weight);
                if (!any.empty()) Log::Errorf("VESK| Fonts: no bold sans font found, using {}", any);
            }
            g_file[i] = any;
        }
    } else {
        g_file[i] = Match("DejaVu Sans", weight);
        if (g_file[i].empty()) g_file[i] = Match("sans-serif", weight);
    }
    if (g_file[i].empty()) Log::Error("VESK| Fonts: no font file found, using the built-in bitmap font");
    return g_file[i];
}
}  // namespace

GlyphAtlas* Get(Weight weight, int pixelSize, int outline) {
    // Clamped before the key is built, so requests for sizes 1 and 4 share one atlas.
    pixelSize = std::clamp(pixelSize, 4, 400);
    outline = std::clamp(outline, 0, 32);
    auto key = std::make_tuple(static_cast<int>(weight), pixelSize, outline);
    auto& a = Atlases();
    auto it = a.find(key);
    if (it != a.end()) return it->second.get();
    FrameLog::Work work("font", FrameLog::On() ? fmt::format("{}px+{}", pixelSize, outline) : std::string());
    TTF_Font* font = nullptr;
    if (!g_forceBitmap) {
        const std::string& file = Find(weight);
        if (!file.empty()) {
            if (!TTF_WasInit() && TTF_Init() != 0) {
                Log::Errorf("VESK| Fonts: TTF_Init failed: {}", TTF_GetError());
            } else {
                font = TTF_OpenFont(file.c_str(), pixelSize);
                if (!font) {
                    Log::Errorf("VESK| Fonts: cannot open {}: {}", file, TTF_GetError());
                } else {
                    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
                    if (outline > 0) TTF_SetFontOutline(font, outline);
                }
            }
        }
    }
    // The atlas takes over the open font and closes it in its destructor. Without a font it draws
    // the bitmap glyphs, and that result is cached as well.
    auto atlas = std::make_unique<GlyphAtlas>(font, pixelSize, outline, font == nullptr);
    GlyphAtlas* raw = atlas.get();
    a.emplace(key, std::move(atlas));
    return raw;
}

void LoadFontListAhead() {
    // Pointless once any weight has been searched, since Match has then initialised fontconfig
    // already.
    if (g_ahead.thread.joinable() || g_searched[0] || g_searched[1] || g_searched[2]) return;
    g_ahead.thread = std::thread([] { FcInit(); });
}

std::string FilePath(Weight weight) { return g_forceBitmap ? std::string() : Find(weight); }
bool UsingBitmapFallback() { return g_forceBitmap || Find(Weight::Bold).empty(); }
void ForceBitmapFont(bool on) {
    if (g_forceBitmap == on) return;
    g_forceBitmap = on;
    // The atlas key does not include the forced state, so old entries would keep serving the other
    // font. Pointers obtained from Get are invalid afterwards.
    ClearAtlases();
}
void ClearAtlases() { Atlases().clear(); }
}  // namespace Fonts
