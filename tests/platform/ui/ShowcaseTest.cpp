// The showcase scene drawn headless: not blank, and the expected colours where the widgets are.
#include <cstdlib>

#include "support/EngineFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Showcase.h"

// Loads the showcase scene into a headless 1280 x 720 renderer and checks it from outside, by
// reading pixels and by submitting a button. SetUp registers the scene before loading it by name,
// and each test runs some frames before it looks at anything. The probe coordinates are screen
// pixels, so they hold only for this screen size and the scene's present layout.
class ShowcaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Renderer::Init(true, 1280, 720, "test"));
        RegisterShowcaseScene();
        Engine::Get().LoadSceneNow("UI_Showcase");
    }
    void TearDown() override {
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
};

TEST_F(ShowcaseTest, ScreenshotShowsTheWidgetsInTheirColours) {
    RunFrames(60);
    // Setting the variable to a path saves the picture before any probe can fail.
    if (const char* out = std::getenv("TUMBRIX_SHOT")) Renderer::SavePNG(out);
    struct Probe {
        const char* what;
        int x, y;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        bool (*ok)(Color);
    };
    const Probe probes[] = {
        {"sky right of the panels", 1262, 300, [](Color c) { return c.b > 0.8f && c.b > c.r + 0.2f; }},
        {"grass", 640, 705, [](Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }},
        {"PLAY button body", 75, 195, [](Color c) { return c.g > 0.6f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }},
        {"life bar fill", 560, 400, [](Color c) { return c.r > 0.7f && c.g < 0.5f; }},
        {"panel cream", 220, 470, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.8f; }},
        {"title yellow", 560, 45, [](Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }},
    };
    for (const auto& p : probes) {
        Color c = Renderer::ReadPixel(p.x, p.y);
        EXPECT_TRUE(p.ok(c)) << p.what << " at " << p.x << "," << p.y << " is " << ToHtmlColor(c);
    }
    // Many colours: a real picture, not a cleared screen.
    std::vector<uint32_t> seen;
    for (int y = 0; y < 720; y += 16)
        for (int x = 0; x < 1280; x += 16) {
            Color c = Renderer::ReadPixel(x, y);
            // Packs each channel into 4 bits, so near shades count as one: (1, 0.5, 0) gives 15,
            // 7, 0, or 0xF70. The grid takes 80 x 45 = 3600 samples.
            uint32_t key = (static_cast<uint32_t>(c.r * 15) << 8) | (static_cast<uint32_t>(c.g * 15) << 4) |
                           static_cast<uint32_t>(c.b * 15);
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
        }
    EXPECT_GT(seen.size(), 60u);
}

TEST_F(ShowcaseTest, PlayButtonTogglesThePopupOverlay) {
    RunFrames(30);
    Ref<GameObject> popup = FindByName("PrizePopup");
    ASSERT_TRUE(popup);
    Button* play = FindByName("PlayButton")->GetComponent<Button>();
    // Relies on the popup being open once the scene has loaded: the first submit closes it and the
    // second reopens it.
    play->Submit();
    RunFrames(30);
    EXPECT_FALSE(popup->activeSelf());
    play->Submit();
    Frame();
    EXPECT_TRUE(popup->activeSelf());
}
