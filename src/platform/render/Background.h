#pragma once
// A full-screen backdrop drawn before the world: a vertical gradient, or a sprite scaled to
// cover the screen (cropping what does not fit), tinted.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

class Background : public ComponentOf<Background> {
public:
    Background();
    Background(const Background& o);
    ~Background() override;

    Sprite sprite;                           // empty: the gradient
    Color tint = Color::white;
    Color top = Color::RGB8(88, 170, 255);
    Color bottom = Color::RGB8(190, 230, 255);
    int order = 0;                           // lower draws first

    void Draw();
    // Whether Draw hides every pixel under it (the gradient, opaque and untinted see-through, once
    // its picture is known to be opaque): then the screen need not be cleared before it.
    bool HidesWhatIsUnder() const;
    static const std::vector<Background*>& All();

private:
    // The gradient's rows for the last height drawn (RGBA bytes, a row each), drawn as fills
    // while they are all opaque and the gradient is untinted.
    bool DrawRows(int w, int h);
    std::vector<uint8_t> rows_;
    int rowsHeight_ = 0;
    bool rowsOpaque_ = false;
    Color rowsTop_, rowsBottom_;
};
