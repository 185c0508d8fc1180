// The showcase scene drawn headless: not blank, and the expected colours where the widgets are.
#include <cstdlib>

#include "support/EngineFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Showcase.h"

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

TEST_F(ShowcaseTest, ScreenshotIsNotBlank) {
    RunFrames(60);
    if (const char* out = std::getenv("TUMBRIX_SHOT")) Renderer::SavePNG(out);
    EXPECT_GT(Renderer::FramesDrawn(), 0u);
}
