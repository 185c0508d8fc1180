// Text labels: layout only when something changed, wrapping, per-character colours, the
// outline, the built-in bitmap font when no font file is used, and glyphs made ahead.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "UITestSupport.h"
#include "platform/core/FrameLog.h"
#include "platform/render/Font.h"
#include "platform/ui/GlyphsAhead.h"
#include "platform/ui/Text.h"

class TextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas_ = MakeCanvasRoot();
        GameObject* o = GameObject::Create("Label", canvas_);
        RectOf(o)->Place({0.5f, 0.5f}, {0, 0}, {900, 300});
        label = o->AddComponent<Text>();
        label->fontSize = 90;
        label->color = Color::white;
    }
    void TearDown() override {
        Fonts::ForceBitmapFont(false);
        UITest::TearDown();
    }
    // Counts pixels of the label's screen rectangle close to a colour.
    int CountPixels(Color c) {
        RectF r = label->rectTransform()->ScreenRect();
        int n = 0;
        for (int y = static_cast<int>(r.y); y < r.y + r.h; y += 2)
            for (int x = static_cast<int>(r.x); x < r.x + r.w; x += 2) {
                Color p = Renderer::ReadPixel(x, y);
                if (std::abs(p.r - c.r) < 0.1f && std::abs(p.g - c.g) < 0.1f && std::abs(p.b - c.b) < 0.1f) ++n;
            }
        return n;
    }
    GameObject* canvas_ = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, LaysOutAgainOnlyWhenTheTextOrSizeChanges) {
    label->SetText("READY!");
    RunFrames(5);
    EXPECT_EQ(label->layoutCount(), 1);
    label->SetText("READY!");
    RunFrames(2);
    EXPECT_EQ(label->layoutCount(), 1);
    label->SetText("FIGHT!");
    Frame();
    EXPECT_EQ(label->layoutCount(), 2);
    int composed = label->composeCount();
    label->gameObject()->SetLocalScale({1.3f, 1.3f});  // an animated pop stretches, no new layout
    Frame();
    EXPECT_EQ(label->layoutCount(), 2);
    EXPECT_EQ(label->composeCount(), composed);
    label->SetCharColor(1, Color::RGB8(48, 177, 231));  // a recolour makes a new picture only
    Frame();
    EXPECT_EQ(label->layoutCount(), 2);
    EXPECT_EQ(label->composeCount(), composed + 1);
    label->fontSize = 60;
    Frame();
    EXPECT_EQ(label->layoutCount(), 3);
}

TEST_F(TextTest, WrapsLongTextIntoSeveralLines) {
    label->SetText("BOSS");
    Frame();
    float oneLine = label->PreferredSize().y;
    label->SetText("Oh! I am so glad to see your success! You are on the right way!");
    Frame();
    Vec2 size = label->PreferredSize();
    EXPECT_LE(size.x, 900.5f);
    EXPECT_GT(size.y, 2.5f * oneLine);
    label->wrap = false;
    Frame();
    EXPECT_NEAR(label->PreferredSize().y, oneLine, 1.0f);
}

TEST_F(TextTest, DrawsWithPerCharacterColoursAndOutline) {
    label->SetText("HHHH");
    Frame();
    int white = CountPixels(Color::white);
    EXPECT_GT(white, 50);
    label->SetCharColor(0, Color::RGB8(255, 0, 0));
    label->SetCharColor(3, Color::RGB8(255, 0, 0));
    Frame();
    int red = CountPixels(Color::RGB8(255, 0, 0));
    EXPECT_GT(red, white / 3);
    EXPECT_LT(CountPixels(Color::white), white * 3 / 4);
    label->SetText("HHHX");  // new text: colours cleared
    Frame();
    EXPECT_EQ(CountPixels(Color::RGB8(255, 0, 0)), 0);
    label->outlineWidth = 6;
    label->outlineColor = Color::RGB8(0, 0, 255);
    Frame();
    EXPECT_GT(CountPixels(Color::RGB8(0, 0, 255)), 30);
}

TEST_F(TextTest, GlyphByGlyphDrawingMatchesTheComposedPicture) {
    label->SetText("HHHH");
    label->SetCharColor(2, Color::RGB8(255, 0, 0));
    Frame();
    int white = CountPixels(Color::white), red = CountPixels(Color::RGB8(255, 0, 0));
    Text::composeLabels = false;
    Frame();
    Text::composeLabels = true;
    EXPECT_NEAR(CountPixels(Color::white), white, white / 10 + 2);
    EXPECT_NEAR(CountPixels(Color::RGB8(255, 0, 0)), red, red / 10 + 2);
}

TEST_F(TextTest, BuiltInBitmapFontStillDrawsText) {
    Fonts::ForceBitmapFont(true);
    EXPECT_TRUE(Fonts::UsingBitmapFallback());
    label->SetText("YOU WIN! 150");
    Frame();
    EXPECT_GT(CountPixels(Color::white), 50);
}

// A font size costs what its glyphs take: its page starts small and grows as glyphs arrive, and a
// glyph keeps its picture and place when the page grows under it.
TEST_F(TextTest, AtlasPagesGrowWithTheirGlyphsAndKeepThem) {
    GlyphAtlas* atlas = Fonts::Get(Fonts::Weight::Bold, 37, 2);
    const Glyph first = atlas->Get('W');
    ASSERT_EQ(first.page, 0);
    auto pictureOf = [&](const Glyph& g) {
        SDL_Surface* s = atlas->PageSurface(g.page);
        std::vector<Uint32> px;
        for (int y = 0; y < g.src.h; ++y)
            for (int x = 0; x < g.src.w; ++x)
                px.push_back(static_cast<const Uint32*>(s->pixels)[(g.src.y + y) * (s->pitch / 4) + g.src.x + x]);
        return px;
    };
    const std::vector<Uint32> before = pictureOf(first);
    const int smallArea = atlas->PageSurface(0)->w * atlas->PageSurface(0)->h;
    EXPECT_LE(smallArea, 256 * 256) << "one glyph, a small page";
    for (uint32_t cp = '!'; cp <= '~'; ++cp) atlas->Get(cp);
    for (uint32_t cp = 0xC0; cp <= 0x17F; ++cp) atlas->Get(cp);
    EXPECT_GT(atlas->PageSurface(0)->w * atlas->PageSurface(0)->h, smallArea) << "the page grew";
    const Glyph again = atlas->Get('W');
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.src.x, first.src.x);
    EXPECT_EQ(again.src.y, first.src.y);
    EXPECT_EQ(pictureOf(again), before);
    // Every glyph lies inside its page, and none overlaps another.
    std::vector<SDL_Rect> placed;
    for (uint32_t cp = '!'; cp <= '~'; ++cp) {
        const Glyph& g = atlas->Get(cp);
        if (g.page != 0) continue;
        SDL_Surface* s = atlas->PageSurface(0);
        EXPECT_LE(g.src.x + g.src.w, s->w);
        EXPECT_LE(g.src.y + g.src.h, s->h);
        for (const SDL_Rect& r : placed) EXPECT_FALSE(SDL_HasIntersection(&r, &g.src)) << static_cast<char>(cp);
        placed.push_back(g.src);
    }
}

// A screen built hidden has its texts' glyphs made ahead, a step at a time: once they are, its
// first shown frame makes no glyph (a best-fit outlined text included, at the size it shrinks
// to), while a text nobody prepared makes its glyphs when first drawn. A step whose time is up
// makes nothing.
TEST_F(TextTest, GlyphsMadeAheadLeaveTheFirstShownFrameNothingToMake) {
    const auto path = std::filesystem::temp_directory_path() / "tumbrix-glyphs-ahead-test.jsonl";
    auto glyphsMadeInAFrame = [&] {
        EXPECT_TRUE(FrameLog::Open(path.string()));
        FrameLog::BeginFrame();
        Frame();
        FrameLog::EndFrame(16.7);
        FrameLog::Close();
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        const auto kinds = nlohmann::json::parse(line)["kinds"];
        return kinds.contains("glyph") ? kinds["glyph"][0].get<int>() : 0;
    };
    GameObject* screen = GameObject::Create("Screen", canvas_);
    RectOf(screen)->Stretch();
    Text* title = screen->AddComponent<Text>();
    title->SetText("A VERY LONG HEADLINE THAT MUST SHRINK");
    title->fontSize = 131;
    title->bestFit = true;
    title->minFontSize = 20;
    title->outlineWidth = 5;
    screen->SetActive(false);
    label->SetText("QWZ");  // drawn, never queued
    label->fontSize = 77;

    GlyphsAhead::Clear();
    GlyphsAhead::Queue(screen);
    GlyphsAhead::Step(0);
    GlyphsAhead::Step(1e-6);  // over before the first glyph
    EXPECT_GT(GlyphsAhead::Pending(), 0u);
    GlyphsAhead::Step(60000);
    EXPECT_EQ(GlyphsAhead::Pending(), 0u);
    EXPECT_EQ(title->layoutCount(), 0) << "preparing is no layout";

    EXPECT_GT(glyphsMadeInAFrame(), 0) << "the shown label makes its glyphs as it is drawn";
    screen->SetActive(true);
    EXPECT_EQ(glyphsMadeInAFrame(), 0);
    EXPECT_EQ(title->layoutCount(), 1);
    std::filesystem::remove(path);
}
