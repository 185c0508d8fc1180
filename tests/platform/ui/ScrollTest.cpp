// Scroll views: paged snapping after drags and flings, the page-changed event, pages added at
// run time, free scrolling limits and the wheel.
#include "UITestSupport.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIKit.h"

class ScrollTest : public UITest {
protected:
    ScrollRect* Paged(int pages) {
        GameObject* canvas = MakeCanvasRoot();
        ScrollRect* sr = UIKit::ScrollView(canvas, "Scroll", {0.5f, 0.5f}, {0, 0}, {600, 400}, true, true);
        for (int i = 0; i < pages; ++i) Box(sr->content->gameObject(), "Page", {0, 0}, {500, 350});
        sr->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
        Frame();
        return sr;
    }
    // Drags pointer 0 by dx screen pixels over n frames, then releases.
    void Drag(Vec2 from, float dx, int frames) {
        Input::PointerDown(0, from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Input::PointerMove(0, {from.x + dx * i / frames, from.y});
            Frame();
        }
        Input::PointerUp(0, {from.x + dx, from.y});
        Frame();
    }
    std::vector<int> changes;
};

TEST_F(ScrollTest, SlowShortDragSnapsBackLongDragTurnsThePage) {
    ScrollRect* sr = Paged(4);
    Vec2 c = CentrePx(sr->gameObject());
    EXPECT_EQ(sr->currentPage(), 0);
    Drag(c, -100, 30);  // 150 canvas units of 600, slowly
    RunFrames(60);
    EXPECT_EQ(sr->currentPage(), 0);
    EXPECT_NEAR(sr->contentPosition().x, sr->PagePosition(0).x, 0.01f);
    EXPECT_TRUE(changes.empty());
    Drag(c, -260, 30);  // past half a page
    RunFrames(60);
    EXPECT_EQ(sr->currentPage(), 1);
    EXPECT_EQ(sr->previousPage(), 0);
    EXPECT_NEAR(sr->contentPosition().x, sr->PagePosition(1).x, 0.01f);
    ASSERT_EQ(changes, std::vector<int>({1}));
}

TEST_F(ScrollTest, QuickFlingTurnsOnePageAndTheEndsHold) {
    ScrollRect* sr = Paged(3);
    Vec2 c = CentrePx(sr->gameObject());
    Drag(c, -60, 3);  // short and fast
    RunFrames(60);
    EXPECT_EQ(sr->currentPage(), 1);
    Drag(c, 60, 3);
    RunFrames(60);
    EXPECT_EQ(sr->currentPage(), 0);
    Drag(c, 200, 10);  // beyond the first page: springs back
    RunFrames(60);
    EXPECT_EQ(sr->currentPage(), 0);
    EXPECT_NEAR(sr->contentPosition().x, sr->PagePosition(0).x, 0.01f);
    EXPECT_EQ(changes, std::vector<int>({1, 0}));
}

TEST_F(ScrollTest, GoToPageWheelAndPagesAddedLater) {
    ScrollRect* sr = Paged(2);
    sr->GoToPage(5);  // clamped
    RunFrames(40);
    EXPECT_EQ(sr->currentPage(), 1);
    Box(sr->content->gameObject(), "Late", {0, 0}, {500, 350});
    Frame();
    EXPECT_EQ(sr->pageCount(), 3);
    sr->GoToPage(2, false);
    EXPECT_EQ(sr->currentPage(), 2);
    EXPECT_EQ(sr->previousPage(), 1);
    Input::PointerMove(0, CentrePx(sr->gameObject()));
    Input::AddWheel(1);
    Frame();
    RunFrames(40);
    EXPECT_EQ(sr->currentPage(), 1);
    EXPECT_EQ(changes, std::vector<int>({1, 2, 1}));
}

TEST_F(ScrollTest, PagedScrollKeepsWorkingWhilePaused) {
    ScrollRect* sr = Paged(3);
    Time::timeScale = 0;
    sr->NextPage();
    RunFrames(40);
    EXPECT_EQ(sr->currentPage(), 1);
}

TEST_F(ScrollTest, FreeListStopsAtItsEnds) {
    GameObject* canvas = MakeCanvasRoot();
    ScrollRect* sr = UIKit::ScrollView(canvas, "List", {0.5f, 0.5f}, {0, 0}, {400, 300}, false, false);
    for (int i = 0; i < 10; ++i) Box(sr->content->gameObject(), "Row", {0, 0}, {380, 90});
    Frame();
    Frame();
    float contentH = sr->content->size().y;
    EXPECT_GT(contentH, 900);
    // Code may set the position directly.
    sr->SetContentPosition({0, 250});
    EXPECT_FLOAT_EQ(sr->contentPosition().y, 250);
    // Dragging far past the bottom springs back to the end of the list.
    Vec2 c = CentrePx(sr->gameObject());
    Input::PointerDown(0, c);
    Frame();
    for (int i = 1; i <= 20; ++i) {
        Input::PointerMove(0, {c.x, c.y - 60.0f * i});
        Frame();
    }
    Input::PointerUp(0, {c.x, c.y - 1200});
    Frame();
    RunFrames(120);
    EXPECT_NEAR(sr->contentPosition().y, contentH - 300, 1.0f);
    // The wheel scrolls back toward the top and stops there.
    for (int i = 0; i < 40; ++i) {
        Input::PointerMove(0, c);
        Input::AddWheel(1);
        Frame();
    }
    EXPECT_NEAR(sr->contentPosition().y, 0, 0.5f);
    EXPECT_NEAR(sr->normalizedPosition().y, 1, 0.01f);
}
