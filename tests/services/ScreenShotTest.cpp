// The photo of the last punch: when it is taken, what it leaves out, how the result screen shows
// it, and the PNG that SHARE writes and hands on.
#include <gtest/gtest.h>

#include "app/GameController.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "match/MatchHooks.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"
#include "platform/system/Device.h"
#include "platform/system/ShareSheet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"
#include "services/ScreenShotCTRL.h"
#include "support/EngineFixture.h"

namespace {
// Photographs a plain coloured world and reads single pixels back to tell what was in the picture.
// A capture request waits out its delay on game time and then fills
// GameController::savedTexture2D, which the preview and the share both draw on, so those tests
// take a photo first. The renderer's 320 x 180 size sets the expected photo sizes. The share
// folder tests need no renderer; they work on temporary folders and environment variables, which
// belong to the whole process and are put back at the end.
class ScreenShotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ShareSheet::ResetForTests();
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs without
        // a renderer.
        ASSERT_TRUE(Renderer::Init(true, 320, 180, "test"));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->clearWithBackground = true;
        // Green world against a red panel: one pixel is enough to tell which of them was captured.
        camera->backgroundColor = Color(0, 1, 0, 1);
        ctrl = cam->AddComponent<ScreenShotCTRL>();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, with the engine last.
        Renderer::Shutdown();
        ShareSheet::ResetForTests();
        EngineFixture::TearDown();
    }
    // A red canvas panel over the whole screen: the controls a photo must leave out.
    void CoverWithPanel() {
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<Canvas>();
        UIKit::MakeImage(c, "Panel", Sprite{}, {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(1, 0, 0, 1));
    }
    Camera* camera = nullptr;
    ScreenShotCTRL* ctrl = nullptr;
};

TEST_F(ScreenShotTest, APunchIsPhotographedAfterItsDelayWithoutTheCanvases) {
    CoverWithPanel();
    ASSERT_TRUE(MatchHooks::TakeScreenShotNOW) << "the arena fills the match's slot";
    // Called through the slot, as a match would call it, and not on the component.
    MatchHooks::TakeScreenShotNOW();
    // Nine frames, then six more below: 0.15 s is short of the 0.2 s delay and 0.25 s is past it.
    RunSeconds(0.15f);
    EXPECT_FALSE(GameController::savedTexture2D) << "not before 0.2 s";
    RunSeconds(0.1f);
    const Sprite& shot = GameController::savedTexture2D;
    ASSERT_TRUE(shot);
    // Proves that the panel hides the green on the real frame; without this, a green photo could
    // just mean that the panel was never drawn.
    EXPECT_LT(Renderer::CaptureFrame().PixelAt(160, 90).g, 0.1f) << "the panel does cover the screen";
    EXPECT_EQ(shot.width(), 320);
    EXPECT_EQ(shot.height(), 180);
    const Color c = shot.PixelAt(160, 90);
    EXPECT_GT(c.g, 0.9f) << "the world behind the panel";
    EXPECT_LT(c.r, 0.1f) << "the panel is not in the photo";
}

TEST_F(ScreenShotTest, DelayRunsOnGameTimeAndTheLaterOfTwoPunchesIsKept) {
    // Frames still run at scale 0 but game time stands still, so the request stays pending and is
    // not lost.
    Time::timeScale = 0;  // paused: no photo however long
    ctrl->TakeScreenShotNOW();
    RunSeconds(1);
    EXPECT_FALSE(GameController::savedTexture2D);
    Time::timeScale = 1;
    // The first request is now halfway through its 0.2 s. The second starts its own delay, so they
    // come due 0.1 s and 0.2 s from here, and the count of 2 shows that neither replaces the
    // other.
    RunSeconds(0.1f);
    camera->backgroundColor = Color(0, 0, 1, 1);
    ctrl->TakeScreenShotNOW();
    RunSeconds(0.5f);
    ASSERT_TRUE(GameController::savedTexture2D);
    EXPECT_EQ(ctrl->capturesThisMatch, 2);
    EXPECT_GT(GameController::savedTexture2D.PixelAt(10, 10).b, 0.9f) << "the later capture wins";
}

TEST_F(ScreenShotTest, AGoneArenaDropsItsCaptureAndANewOneClearsThePhoto) {
    ctrl->TakeScreenShotNOW();
    RunSeconds(0.1f);
    // Destroyed 0.1 s into the delay, before the capture is due.
    Destroy(ctrl->gameObject());
    RunSeconds(0.5f);
    EXPECT_FALSE(GameController::savedTexture2D) << "the pending capture went with its arena";
    EXPECT_FALSE(MatchHooks::TakeScreenShotNOW) << "the slot empties with its arena";
    GameObject* next = GameObject::Create("Main Camera 2");
    next->AddComponent<ScreenShotCTRL>();
    EXPECT_FALSE(GameController::savedTexture2D) << "a new match starts without a photo";
}

TEST(ScreenShotSize, PhotoKeepsItsShapeAtTheFrameHeight) {
    // The width follows from the height: 1280 x 720 at 220 gives 1280 x 220 / 720 = 391.11. A zero
    // side gives an empty size, which also keeps a zero height out of the division.
    struct Case {
        int w, h;
        float frame;
        Vec2 want;
    } cases[] = {{200, 100, 300, {600, 300}}, {1280, 720, 220, {391.111f, 220}}, {100, 200, 300, {150, 300}},
                 {0, 100, 300, {0, 0}}, {100, 0, 300, {0, 0}}};
    for (const Case& c : cases) {
        const Vec2 got = ScreenShotCTRL::PhotoSizeAt(c.w, c.h, c.frame);
        EXPECT_NEAR(got.x, c.want.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(got.y, c.want.y, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenShotTest, PreviewReplacesThePortraitOnlyWithAPhoto) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Here the picture hangs directly in the block, without a well around it, and its own height
    // of 220 sets the photo's.
    GameObject* block = UIKit::Element(canvas, "PictureBlock", {0.5f, 0.5f}, {0, 0}, {330, 300});
    UIKit::MakeImage(block, "Picture", Sprite{}, {0.5f, 0.5f}, {0, 22}, {290, 220});
    EXPECT_FALSE(ctrl->PreviewScreenShotOnUINOW(block)) << "no photo: the portrait stays";
    EXPECT_TRUE(block->FindChild("Picture")->activeSelf());
    ctrl->TakeScreenShotNOW();
    RunSeconds(0.5f);
    ASSERT_TRUE(ctrl->PreviewScreenShotOnUINOW(block));
    EXPECT_FALSE(block->FindChild("Picture")->activeSelf());
    GameObject* photo = block->FindChild("PhotoWindow")->FindChild("Photo").get();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetComponent<Image>()->sprite, GameController::savedTexture2D);
    const Vec2 size = photo->GetComponent<RectTransform>()->sizeDelta;
    // 391.11 wide at the picture's height of 220: the photo keeps its own shape even though the
    // picture it replaces was 290 wide.
    EXPECT_NEAR(size.x, 320.0f / (180.0f / 220.0f), 0.01f);
    EXPECT_NEAR(size.y, 220, 0.01f);
}

// The progressions' screens hold their picture in a square well: the photo card takes the well's
// place and height, as wide as the block allows.
TEST_F(ScreenShotTest, PreviewOnAProgressionScreenReplacesItsWell) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* block = UIKit::Element(canvas, "PictureBlock", {0.5f, 0.5f}, {0, 0}, {350, 400});
    GameObject* well = UIKit::Element(block, "Well", {0.5f, 0.5f}, {0, 30}, {200, 200});
    UIKit::MakeImage(well, "Picture", Sprite{}, {0.5f, 0.5f}, {0, 0}, {184, 184});
    ctrl->TakeScreenShotNOW();
    RunSeconds(0.5f);
    ASSERT_TRUE(ctrl->PreviewScreenShotOnUINOW(block));
    EXPECT_FALSE(well->activeSelf());
    Ref<GameObject> window = block->FindChild("PhotoWindow");
    ASSERT_TRUE(window);
    // Height 200 and the offset of 30 come from the well. The width of 320 comes from the block,
    // 30 less than its 350.
    EXPECT_EQ(window->GetComponent<RectTransform>()->sizeDelta, (Vec2{320, 200}));
    EXPECT_EQ(window->GetComponent<RectTransform>()->anchoredPosition, (Vec2{0, 30}));
    const Vec2 size = window->FindChild("Photo")->GetComponent<RectTransform>()->sizeDelta;
    EXPECT_NEAR(size.y, 200, 0.01f);
    // 355.56, wider than the 320 window that holds it, since the height is what has to match.
    EXPECT_NEAR(size.x, 320.0f / (180.0f / 200.0f), 0.01f);
}

TEST_F(ScreenShotTest, ShareWritesAWholePngEachTimeAndHandsItOn) {
    EXPECT_FALSE(ctrl->ShareScreenShotNOW()) << "nothing to share yet";
    EXPECT_TRUE(ShareSheet::Shared().empty());
    ctrl->TakeScreenShotNOW();
    RunSeconds(0.5f);
    // The name is fixed, so the second share writes over the first; reading the file back each
    // time shows that the overwrite leaves a whole picture.
    const auto file = Storage::CacheFolder() / "tumbrix-2-screenshot.png";
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ctrl->ShareScreenShotNOW());
        Sprite back = Renderer::LoadPNG(file.string());
        ASSERT_TRUE(back) << "a picture that reads back, share " << i;
        EXPECT_EQ(back.width(), 320);
        EXPECT_EQ(back.height(), 180);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    ASSERT_EQ(ShareSheet::Shared().size(), 2u);
    EXPECT_EQ(ShareSheet::Shared()[0].subject, "Tumbrix 2");
    // Searching backwards from position 0 can match nowhere but at the start, so this is a
    // starts-with test; the link after it is left open.
    EXPECT_EQ(ShareSheet::Shared()[0].text.rfind("Check my boxing skills! Link: ", 0), 0u);
}

// The pictures folder as the desktop names it, from the most specific source to the fallback.
TEST(ShareSheetFolders, PicturesFolderFollowsTheUserDirectories) {
    // The process id keeps test runs at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("tumbrix-share-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "config");
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the folder is looked up.
        std::ofstream(root / "config" / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    }
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
    EXPECT_EQ(ShareSheet::PicturesFolder(), "/srv/pics");
    // A relative path is passed over, and the next source, the user-dirs file, answers. Its $HOME
    // is replaced by the value set above, giving /home/player/Bilder.
    setenv("XDG_PICTURES_DIR", "relative/ignored", 1);
    EXPECT_EQ(ShareSheet::PicturesFolder(), "/home/player/Bilder");
    unsetenv("XDG_PICTURES_DIR");
    // This folder was never created, so there is no user-dirs file to read and the fallback is
    // Pictures under HOME.
    setenv("XDG_CONFIG_HOME", (root / "none").c_str(), 1);
    EXPECT_EQ(ShareSheet::PicturesFolder(), "/home/player/Pictures");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", savedHome.c_str(), 1);
    std::filesystem::remove_all(root);
}

TEST(ShareSheetFolders, DesktopShareCopiesUnderADatedNameAndShowsTheFolder) {
    const auto root = std::filesystem::temp_directory_path() / ("tumbrix-desk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    const auto src = root / "shot.png";
    std::ofstream(src) << "png bytes";
    setenv("XDG_PICTURES_DIR", (root / "Pictures").c_str(), 1);
    ShareSheet::ResetForTests();
    ShareSheet::UseDesktopBackend();
    ShareSheet::UseFileManagerBus("");  // never the desktop's own file manager
    Device::UseNullBackend();  // records the folder, starts no file manager
    const ShareSheet::Result r = ShareSheet::Share({src.string(), "Tumbrix 2", "text"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.folder, root / "Pictures" / "Tumbrix 2") << "created when missing";
    EXPECT_EQ(r.copy.parent_path(), r.folder);
    std::string bytes;
    // The copy is read back in full, since a file of the right name could still be empty or cut
    // short.
    ASSERT_TRUE(Storage::ReadWholeFile(r.copy, bytes));
    EXPECT_EQ(bytes, "png bytes");
    ASSERT_FALSE(Device::OpenedFolders().empty());
    EXPECT_EQ(Device::OpenedFolders().back(), r.folder.string());
    // A missing source is reported through ok.
    EXPECT_FALSE(ShareSheet::Share({(root / "missing.png").string(), "Tumbrix 2", "text"}).ok);
    // The length alone is compared, so the test holds in any time zone, where the digits for time
    // 0 may differ.
    EXPECT_EQ(ShareSheet::DatedFileName(0).size(), std::string("Tumbrix 2 1970-01-01 00-00-00.png").size());
    unsetenv("XDG_PICTURES_DIR");
    ShareSheet::ResetForTests();
    std::filesystem::remove_all(root);
}
}  // namespace
