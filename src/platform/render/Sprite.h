#pragma once
// A sprite: a baked picture (RGBA pixels) plus how it is placed: pivot, pixels per world unit,
// nine-slice borders and a transparent margin. The GPU texture is made on first draw; from then on
// the texture is the only copy of the picture: the CPU pixels are let go, and painted again (a
// painted sprite) or read back from the texture (any other) when something asks for them. Before a
// renderer goes away, pictures held only by its textures are read back, so a new renderer can
// upload them again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Texture;

// Nine-slice borders in pixels of the picture (left, bottom, right, top).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct PaintJob;
struct PackedPicture;

struct SpriteData {
    std::string key;
    int width = 0, height = 0;
    // width * height * 4, rows top to bottom, straight alpha. A painted sprite may have none yet
    // (painted when first needed) or none any more (let go once uploaded): read them through
    // Pixels().
    std::vector<uint8_t> rgba;
    // Paints the pixels of a sprite whose size and placement are known before its picture; kept,
    // so the picture can be painted again when it is needed again.
    std::function<std::vector<uint8_t>()> painter;
    std::shared_ptr<PaintJob> job;  // the painter queued on the art workers, until its pixels are taken
    // The picture packed (see PixelPack.h), kept for the sprite's life: Pixels() unpacks it rather
    // than painting again or reading the texture back, and the renderer lets go of the texture of
    // a packed picture not drawn for a while.
    std::shared_ptr<PackedPicture> packed;
    bool HasPacked() const;
    // Whether the pixels are at hand without painting or waiting: kept, or painted by a worker.
    bool PixelsReady() const;
    // The widest run of columns opaque in every row, [x0, x1) (empty when none). Worked out once,
    // from the pixels while they are at hand (before the picture is first uploaded); a picture
    // already let go unpacked counts as having none.
    struct Columns {
        int x0 = 0, x1 = 0;
        bool known = false;
    };
    Columns opaqueColumns;
    const Columns& OpaqueColumns();
    // Hands the pixels to the art workers to be packed and let go (a photo kept for later); no
    // change when no workers run, or for a picture under PixelPack::kMinBytes or packed already.
    void PackOnWorkers();
    // The pixels, painting them now (or waiting for the worker painting them) when needed.
    const std::vector<uint8_t>& Pixels();
    bool HasPixels() const { return !rgba.empty(); }
    // The picture lives only in its texture: its pixels were let go once uploaded and there is no
    // painter to make them again, so Pixels() reads them back.
    bool onlyInTexture = false;
    Vec2 pivot{0.5f, 0.5f};     // 0..1, measured from the bottom-left
    float pixelsPerUnit = 100;  // world size = pixels / pixelsPerUnit
    SpriteBorder border;        // nine-slice borders (pixels)
    float padding = 0;          // transparent margin around the nominal shape (pixels)
    // Renderer side.
    SDL_Texture* texture = nullptr;
    int textureGeneration = -1;
    uint64_t drawnFrame = 0;  // the renderer's frame that last drew the texture
    bool opaque = false;  // every pixel fully opaque (set when the texture is made)
    bool solid = false;   // opaque and every pixel the same colour: drawn as a fill
    Color solidColor;     // that colour (the pixels themselves may be gone)
    bool mapped = false;  // the flags and block maps are set (the picture was uploaded once)
    // Which 8 x 8 blocks of the picture are wholly clear and which wholly opaque, as running
    // counts over the blocks ((bw + 1) x (bh + 1), row-major), so copies skip the clear parts and
    // copy the opaque parts without blending (set when the texture is made).
    int blocksW = 0, blocksH = 0;
    std::vector<int> clearBlocks, opaqueBlocks;
    // The whole picture already scaled to the size it is drawn at on screen (arena layers that
    // keep their size from frame to frame), so drawing it is a straight copy.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        int generation = -1;
        int w = 0, h = 0, flip = 0;
        // The size last asked for, and in which frame: a size asked for again in a later frame
        // is worth scaling ahead.
        int askedW = 0, askedH = 0, askedFlip = 0;
        uint64_t askedFrame = 0;
        uint64_t usedFrame = 0;  // last drawn: a copy unused for a while is let go
    } scaled;
    // The whole picture scaled to the exact size a turned copy draws it at (a fighter's limb), so
    // turning it starts from the pixels the renderer would have scaled first.
    Scaled turned;
    // Copies of a big painted or packed picture halved and quartered (see SmallerCopy.h), made
    // when the picture is first drawn that small, and drawn in its place while it is.
    std::shared_ptr<SpriteData> smaller[2];
    bool isSmallerCopy = false;
    ~SpriteData();
};

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<SpriteData> d) : d_(std::move(d)) {}
    static Sprite FromPixels(std::string key, int w, int h, std::vector<uint8_t> rgba);
    // A picture of w x h pixels that paint() makes when it is first needed (w * h * 4 bytes, as
    // FromPixels takes them). With art workers running, it is queued on them at once.
    static Sprite Painted(std::string key, int w, int h, std::function<std::vector<uint8_t>()> paint);

    explicit operator bool() const { return d_ && d_->width > 0 && d_->height > 0; }
    bool operator==(const Sprite& o) const { return d_ == o.d_; }
    int width() const { return d_ ? d_->width : 0; }
    int height() const { return d_ ? d_->height : 0; }
    const std::string& key() const;
    Vec2 pivot() const { return d_ ? d_->pivot : Vec2{0.5f, 0.5f}; }
    float pixelsPerUnit() const { return d_ ? d_->pixelsPerUnit : 100.0f; }
    SpriteBorder border() const { return d_ ? d_->border : SpriteBorder{}; }
    float padding() const { return d_ ? d_->padding : 0.0f; }
    // World size of the whole picture.
    Vec2 worldSize() const { return {width() / pixelsPerUnit(), height() / pixelsPerUnit()}; }
    // Pixel (x from left, y from top); transparent black outside.
    Color PixelAt(int x, int y) const;
    SpriteData* data() const { return d_.get(); }

private:
    std::shared_ptr<SpriteData> d_;
};
