#pragma once
// A sprite: a baked picture (RGBA pixels kept on the CPU side) plus how it is placed: pivot,
// pixels per world unit, nine-slice borders and a transparent margin. The GPU texture is made on
// first draw and again whenever the renderer is recreated.
#include <cstdint>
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

struct SpriteData {
    std::string key;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom, straight alpha
    Vec2 pivot{0.5f, 0.5f};     // 0..1, measured from the bottom-left
    float pixelsPerUnit = 100;  // world size = pixels / pixelsPerUnit
    SpriteBorder border;        // nine-slice borders (pixels)
    float padding = 0;          // transparent margin around the nominal shape (pixels)
    // Renderer side.
    SDL_Texture* texture = nullptr;
    int textureGeneration = -1;
    bool opaque = false;  // every pixel fully opaque (set when the texture is made)
    bool solid = false;   // opaque and every pixel the same colour: drawn as a fill
    ~SpriteData();
};

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<SpriteData> d) : d_(std::move(d)) {}
    static Sprite FromPixels(std::string key, int w, int h, std::vector<uint8_t> rgba);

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
