// A curtain shut over the whole screen hides the world and the UI drawn before it: the frame is
// the same picture, what it hides is not drawn (only its ready pictures are uploaded), and a
// curtain that leaves a gap, fades or is not marked draws everything as before.
#include <vector>

#include "support/EngineFixture.h"
#include "platform/render/ArtWorkers.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

namespace {
constexpr int kW = 320, kH = 180;

// A picture of w x h in one colour; columns from `clearFrom` on fade out to see-through, like the
// slanted seam of a curtain's half.
Sprite Slab(const std::string& key, int w, int h, Color c, int clearFrom) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = x < clearFrom ? 255 : static_cast<uint8_t>(std::max(0, 255 - (x - clearFrom + y % 7) * 40));
        }
    return Sprite::FromPixels(key, w, h, std::move(px));
}

struct Scene {
    Image* behind = nullptr;  // a see-through picture painted only when needed
    Image* kept = nullptr;    // a picture whose pixels are at hand
    Image* left = nullptr;
    Image* right = nullptr;
    CanvasGroup* group = nullptr;
};
}  // namespace

class ScreenCoverTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Start();
    }
    void Start() {
        ASSERT_TRUE(Renderer::Init(true, kW, kH, "test"));
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        auto* cam = c->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = Color::RGB8(20, 30, 40);
    }
    // A fresh world and renderer, with no picture painted yet.
    void Restart() {
        Engine::Get().Reset();
        Renderer::Shutdown();
        Shapes::ClearCache();
        Start();
    }
    void TearDown() override {
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
    // The world's square, widgets under the curtain, the curtain's two halves (the left one with a
    // see-through seam reaching under the right one) and a badge over them.
    Scene Build(bool marked, float gap) {
        Scene s;
        GameObject* sq = GameObject::Create("Square");
        auto* sr = sq->AddComponent<SpriteRenderer>();
        sr->sprite = Shapes::White();
        sr->drawSize = {3, 3};
        sr->color = Color::RGB8(250, 40, 40);
        GameObject* canvas = UIKit::MakeCanvas("UI");
        s.behind = UIKit::MakeImage(canvas, "Behind", Shapes::Circle(60, {}), {0.5f, 0.5f}, {-300, 0}, {300, 300},
                                    Color::RGB8(40, 220, 90));
        s.kept = UIKit::MakeImage(canvas, "Kept", Slab("test-kept", 40, 40, Color::RGB8(250, 200, 0), 30),
                                  {0.5f, 0.5f}, {300, 0}, {300, 300});
        GameObject* curtain = UIKit::Element(canvas, "Curtain", {0.5f, 0.5f}, {0, 0}, {10, 10});
        curtain->GetComponent<RectTransform>()->Stretch();
        s.group = curtain->AddComponent<CanvasGroup>();
        s.right = UIKit::MakeImage(curtain, "RightHalf", Slab("test-right", 100, 60, Color::RGB8(230, 60, 80), 100),
                                   {0, 0}, {0, 0}, {10, 10});
        s.left = UIKit::MakeImage(curtain, "LeftHalf", Slab("test-left", 100, 60, Color::RGB8(40, 150, 235), 80),
                                  {0, 0}, {0, 0}, {10, 10});
        auto span = [](Image* img, Vec2 amin, Vec2 amax, Vec2 omin, Vec2 omax) {
            RectTransform* rt = img->gameObject()->GetComponent<RectTransform>();
            rt->SetAnchors(amin, amax);
            rt->SetOffsetMin(omin);
            rt->SetOffsetMax(omax);
        };
        span(s.right, {0.5f, 0}, {1, 1}, {-300 + gap, 0}, {40, 0});
        span(s.left, {0, 0}, {0.5f, 1}, {-40, 0}, {200, 0});
        UIKit::MakeImage(curtain, "Badge", Shapes::Circle(40, {}), {0.5f, 0.5f}, {0, 0}, {200, 200},
                         Color::RGB8(255, 226, 70));
        if (marked) {
            s.left->MayCoverScreen();
            s.right->MayCoverScreen();
        }
        return s;
    }
    static std::vector<uint8_t> Shot() { return Renderer::CaptureFrame().data()->Pixels(); }
};

TEST_F(ScreenCoverTest, AShutCurtainHidesWhatIsBehindWithTheSamePicture) {
    struct Case {
        const char* name;
        float gap;     // canvas units between the halves' opaque parts
        float alpha;   // the curtain's fade
        bool covered;  // what lies behind is hidden
    };
    const std::vector<Case> cases = {
        {"shut", 0, 1, true},
        {"parted a little", 420, 1, false},
        {"fading", 0, 0.98f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same scene unmarked draws everything: that is the picture to match.
        Scene plain = Build(false, c.gap);
        plain.group->alpha = c.alpha;
        Frame();
        const std::vector<uint8_t> want = Shot();
        const int plainCopies = Draw::Stats().copies + Draw::Stats().fills;
        Restart();

        const int paints = ArtWorkers::PaintCount();
        Scene s = Build(true, c.gap);
        s.group->alpha = c.alpha;
        Frame();
        EXPECT_EQ(Shot(), want);
        const int copies = Draw::Stats().copies + Draw::Stats().fills;
        if (c.covered) {
            EXPECT_LT(copies, plainCopies) << "the square and the widgets behind are not drawn";
            // The badge is painted (it shows); the circle behind is not.
            EXPECT_EQ(ArtWorkers::PaintCount() - paints, 1);
            EXPECT_NE(s.kept->sprite.data()->texture, nullptr) << "a ready picture is uploaded while hidden";
        } else {
            EXPECT_EQ(copies, plainCopies);
            EXPECT_EQ(ArtWorkers::PaintCount() - paints, 2);
        }
        Restart();
    }
}

// Opened, the curtain uncovers the frame: the world and the widgets behind draw again, and the
// picture is what an unmarked curtain gives.
TEST_F(ScreenCoverTest, ACurtainThatOpensShowsWhatItHid) {
    Scene s = Build(true, 0);
    Frame();
    Shot();
    s.right->gameObject()->GetComponent<RectTransform>()->SetOffsetMin({200, 0});
    s.left->gameObject()->GetComponent<RectTransform>()->SetOffsetMax({-400, 0});
    Frame();
    const std::vector<uint8_t> opened = Shot();
    // The circle behind shows in the gap: green at the screen's middle-left.
    const size_t at = (static_cast<size_t>(kH / 2) * kW + kW / 2 - 50) * 4;
    EXPECT_GT(opened[at + 1], 150);
    EXPECT_LT(opened[at + 0], 120);
}
