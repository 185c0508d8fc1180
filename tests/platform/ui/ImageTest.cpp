// Images on a canvas: horizontal and radial fills, nine-slices drawn from the cached picture
// the same as piece by piece, and canvas groups fading a subtree.
#include "UITestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Shapes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIKit.h"

// Gives each test a canvas and a camera that clears to black, so a pixel no image covers reads
// close to 0 in every channel.
class ImageTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas_ = MakeCanvasRoot();
        GameObject* cam = GameObject::Create("Cam");
        cam->AddComponent<Camera>()->backgroundColor = Color::black;
    }
    // Positions are offsets from the canvas centre with y pointing up, while At takes canvas
    // points whose centre is (960, 540). An image placed at {0, 200} is therefore probed around
    // (960, 740).
    Image* Solid(Vec2 pos, Vec2 size, Color c) {
        GameObject* o = Box(canvas_, "Img", pos, size);
        auto* img = o->GetComponent<Image>();
        img->sprite = Shapes::White();
        img->color = c;
        return img;
    }
    // Reads what the last Frame() drew, so a changed property shows only after another frame.
    Color At(Vec2 canvasPoint) {
        Vec2 p = Px(canvasPoint);
        return Renderer::ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(ImageTest, HorizontalAndRadialFillsCoverTheirShare) {
    Image* bar = Solid({0, 200}, {600, 90}, Color::RGB8(255, 0, 0));
    bar->type = ImageType::Filled;
    // The bar spans x 660 to 1260, so half of it reaches 960: the probe at 760 is red and the one
    // at 1160 stays black. Filling from the right swaps them.
    bar->fillAmount = 0.5f;
    Image* ring = Solid({0, -200}, {300, 300}, Color::RGB8(0, 255, 0));
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top, clockwise
    ring->fillAmount = 0.25f;
    Frame();
    EXPECT_GT(At({960 - 200, 540 + 200}).r, 0.9f);
    EXPECT_LT(At({960 + 200, 540 + 200}).r, 0.1f);
    EXPECT_GT(At({960 + 80, 540 - 200 + 80}).g, 0.9f);   // upper right quarter
    EXPECT_LT(At({960 - 80, 540 - 200 + 80}).g, 0.1f);   // upper left
    EXPECT_LT(At({960 + 80, 540 - 200 - 80}).g, 0.1f);   // lower right
    bar->fillOrigin = 1;  // from the right
    // Three quarters clockwise from the top cover upper right, lower right and lower left, leaving
    // only the upper left open.
    ring->fillAmount = 0.75f;
    Frame();
    EXPECT_LT(At({960 - 200, 540 + 200}).r, 0.1f);
    EXPECT_GT(At({960 + 200, 540 + 200}).r, 0.9f);
    EXPECT_GT(At({960 - 80, 540 - 200 - 80}).g, 0.9f);   // lower left now covered
    EXPECT_LT(At({960 - 80, 540 - 200 + 80}).g, 0.1f);   // the last quarter still open
}

TEST_F(ImageTest, CachedNineSliceLooksLikeThePieces) {
    Image* img = UIKit::MakeImage(canvas_, "Btn", UIKit::ButtonSprite(UIKit::Palette::Blue), {0.5f, 0.5f}, {0, 0},
                                  {700, 260});
    // The button covers x 610 to 1310 and y 410 to 670. The probes take the centre, points near
    // the left and bottom edges, one towards the upper right, and one only 5 by 2 units inside the
    // upper left corner, where wrongly scaled slices would show.
    const Vec2 probes[] = {{960, 540}, {960 - 340, 540}, {960 + 320, 540 + 110}, {960, 540 - 125}, {960 - 345, 540 + 128}};
    Image::cacheSlices = true;
    Frame();
    std::vector<Color> cached;
    for (Vec2 p : probes) cached.push_back(At(p));
    Image::cacheSlices = false;
    Frame();
    // The flag is static and shared with other tests, so it goes back on before the comparisons.
    // The pixels read below still come from the frame drawn without the cache.
    Image::cacheSlices = true;
    for (size_t i = 0; i < std::size(probes); ++i) {
        Color c = At(probes[i]);
        EXPECT_NEAR(c.r, cached[i].r, 0.03f) << i;
        EXPECT_NEAR(c.g, cached[i].g, 0.03f) << i;
        EXPECT_NEAR(c.b, cached[i].b, 0.03f) << i;
    }
    (void)img;
}

TEST_F(ImageTest, CanvasGroupFadesEverythingBelowIt) {
    GameObject* group = GameObject::Create("Group", canvas_);
    RectOf(group)->Stretch();
    // The group sits on the parent and the child has none of its own, so any fading has to come
    // down the tree. White at alpha 0.5 over black reads 0.5.
    auto* cg = group->AddComponent<CanvasGroup>();
    GameObject* child = Box(group, "Child", {0, 0}, {400, 400});
    child->GetComponent<Image>()->color = Color::white;
    cg->alpha = 0.5f;
    Frame();
    EXPECT_NEAR(At({960, 540}).r, 0.5f, 0.03f);
    cg->alpha = 0;
    Frame();
    EXPECT_LT(At({960, 540}).r, 0.02f);
}
