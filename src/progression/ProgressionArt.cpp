/*
 * Supplies the pictures and colours that go with a piece of progression data. The crown and the
 * tick are painted by callbacks under a "prog:" key, the boxes come from the loot box art and the
 * two currencies from the UI kit. RewardIcon ties these together by turning a reward code into one
 * of those sprites, and HtmlColour does the same for colour text.
 */
#include "progression/ProgressionArt.h"

#include <string>

#include "menus/LootBoxArt.h"
#include "platform/render/Shapes.h"
#include "platform/ui/UIKit.h"
#include "progression/ProgressionData.h"

namespace {
ShapeStyle Outlined(Color top, Color bottom, float outline = 7) {
    ShapeStyle st;
    st.fill = top;
    st.gradient = GradientKind::Vertical;
    st.fill2 = bottom;
    st.outline = outline;
    st.outlineColor = UIKit::Palette::Navy;
    st.gloss = 0.35f;
    st.shadowBlur = 5;
    st.shadowOffset = {0, 5};
    return st;
}
}  // namespace

namespace ProgressionArt {

// The boxes look the same wherever they are won or opened.
Sprite SimpleBoxIcon() { return LootBoxArt::SimpleBox(); }

Sprite EpicBoxIcon() { return LootBoxArt::EpicBox(); }

Sprite CrownIcon() {
    return Shapes::Painted("prog:crown", 160, 120, {}, [](ShapeBaker& b) {
        b.Polygon({{14, 104}, {20, 30}, {52, 62}, {80, 14}, {108, 62}, {140, 30}, {146, 104}},
                  Outlined(Color::RGB8(255, 224, 80), Color::RGB8(245, 150, 20)));
        // The gem lies on the crown itself, so it drops the shadow that Outlined sets and takes a
        // thinner outline, 4 instead of 7.
        ShapeStyle gem = Outlined(UIKit::Palette::Red, UIKit::Darker(UIKit::Palette::Red, 0.6f), 4);
        gem.shadowBlur = 0;
        b.Circle({80, 80}, 11, gem);
    });
}

Sprite TickIcon() {
    return Shapes::Painted("prog:tick", 140, 140, {}, [](ShapeBaker& b) {
        b.Circle({70, 70}, 60, Outlined(UIKit::Palette::Green, UIKit::Darker(UIKit::Palette::Green, 0.65f)));
        ShapeStyle mark;
        mark.fill = Color::white;
        mark.outline = 0;
        b.Capsule({40, 72}, {62, 94}, 10, mark);
        b.Capsule({62, 94}, {102, 48}, 10, mark);
    });
}

Sprite RewardIcon(int rewardType) {
    switch (rewardType) {
        case RewardCode::Coins: return UIKit::CoinSprite();
        case RewardCode::Diamonds: return UIKit::DiamondSprite();
        case RewardCode::SimpleBox: return SimpleBoxIcon();
        case RewardCode::EpicBox: return EpicBoxIcon();
        // RewardCode::None and unknown codes end here and give an empty sprite.
        default: return Sprite{};
    }
}

Color HtmlColour(std::string_view text) {
    Color c = Color::white;
    // The strict check comes first, so a short form such as "#FFF" gives white without reaching
    // the parser.
    if (!IsHtmlColour(text) || !TryParseHtmlColor(text, c)) return Color::white;
    return c;
}

}  // namespace ProgressionArt
