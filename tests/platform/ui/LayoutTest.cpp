// Rect layout: anchors, pivots and offsets at several screen sizes, and canvas-space positions
// across nested parents.
#include "UITestSupport.h"

namespace {
struct LayoutCase {
    const char* name;
    Vec2 screen;
    float match;
    Vec2 canvasSize;  // expected canvas units
};
}  // namespace

class LayoutTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Renderer::Shutdown();
    }
    void TearDown() override {
        Input::SetScreenSize({1280, 720});
        EngineFixture::TearDown();
    }
};

TEST_F(LayoutTest, AnchorsAndPivotsAcrossScreenSizes) {
    const LayoutCase cases[] = {
        {"720p width", {1280, 720}, 0, {1920, 1080}},
        {"1080p", {1920, 1080}, 0, {1920, 1080}},
        {"wide by width", {2400, 1080}, 0, {1920, 864}},
        {"wide by height", {2400, 1080}, 1, {2400, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        Input::SetScreenSize(c.screen);
        GameObject* root = GameObject::Create("Canvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.5f);
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.5f);
        Vec2 W = canvas->size();

        // Top-right corner, pivot at its own top-right, inset by (20, 30).
        GameObject* tr = GameObject::Create("TR", root);
        auto* rt = RectOf(tr);
        rt->Place({1, 1}, {-20, -30}, {200, 100}, {1, 1});
        UIRect r = rt->CanvasRect();
        EXPECT_NEAR(r.x + r.width, W.x - 20, 0.01f);
        EXPECT_NEAR(r.y + r.height, W.y - 30, 0.01f);
        EXPECT_NEAR(r.width, 200, 0.01f);

        // Stretched with margins: follows the canvas size.
        GameObject* bar = GameObject::Create("Bar", root);
        auto* brt = RectOf(bar);
        brt->Stretch(10, 0, 30, 0);
        brt->anchorMin.y = brt->anchorMax.y = 0;
        brt->sizeDelta.y = 80;
        brt->pivot = {0.5f, 0};
        UIRect b = brt->CanvasRect();
        EXPECT_NEAR(b.x, 10, 0.01f);
        EXPECT_NEAR(b.width, W.x - 40, 0.01f);
        EXPECT_NEAR(b.y, 0, 0.01f);
        EXPECT_NEAR(b.height, 80, 0.01f);

        // Screen pixels: the top-right box touches the screen's right edge less the inset.
        RectF s = rt->ScreenRect();
        float k = c.screen.x / W.x;
        EXPECT_NEAR(s.x + s.w, c.screen.x - 20 * k, 0.05f);
        EXPECT_NEAR(s.y, 30 * k, 0.05f);
    }
}

TEST_F(LayoutTest, OffsetsRoundTrip) {
    Input::SetScreenSize({1920, 1080});
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* rt = RectOf(GameObject::Create("E", root));
    rt->anchorMin = {0.2f, 0.1f};
    rt->anchorMax = {0.6f, 0.5f};
    rt->pivot = {0.25f, 0.75f};
    rt->SetOffsetMin({5, 7});
    rt->SetOffsetMax({-11, 13});
    EXPECT_NEAR(rt->offsetMin().x, 5, 1e-4f);
    EXPECT_NEAR(rt->offsetMin().y, 7, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().x, -11, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().y, 13, 1e-4f);
    UIRect r = rt->CanvasRect();
    EXPECT_NEAR(r.x, 0.2f * 1920 + 5, 1e-3f);
    EXPECT_NEAR(r.y, 0.1f * 1080 + 7, 1e-3f);
    EXPECT_NEAR(r.x + r.width, 0.6f * 1920 - 11, 1e-3f);
}

TEST_F(LayoutTest, CanvasPositionsAcrossScaledParentsAndPlainObjects) {
    Input::SetScreenSize({1920, 1080});
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", root);
    RectOf(panel)->Place({0, 0}, {400, 300}, {600, 400}, {0, 0});  // bottom-left at (400, 300)
    panel->SetLocalScale({2, 2});
    GameObject* group = GameObject::Create("PlainGroup", panel);  // no rect: passes the parent's through
    GameObject* child = GameObject::Create("Child", group);
    RectOf(child)->Place({1, 1}, {-50, -25}, {100, 50});
    // Child centre in panel space: (600 - 50, 400 - 25); doubled around the panel's pivot.
    Vec2 p = child->GetComponent<RectTransform>()->CanvasPosition();
    EXPECT_NEAR(p.x, 400 + 2 * 550, 1e-3f);
    EXPECT_NEAR(p.y, 300 + 2 * 375, 1e-3f);
    Vec2 corners[4];
    child->GetComponent<RectTransform>()->GetCanvasCorners(corners);
    EXPECT_NEAR(corners[0].x, 400 + 2 * 500, 1e-3f);   // bottom-left
    EXPECT_NEAR(corners[2].y, 300 + 2 * 400, 1e-3f);   // top-right

    // Putting another element (elsewhere in the tree) at that canvas position.
    GameObject* pointer = GameObject::Create("Pointer", root);
    auto* prt = RectOf(pointer);
    prt->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
    prt->SetCanvasPosition(p);
    EXPECT_NEAR(prt->CanvasPosition().x, p.x, 1e-3f);
    EXPECT_NEAR(prt->CanvasPosition().y, p.y, 1e-3f);
    // And one under the scaled panel, whose own units are halved.
    GameObject* inside = GameObject::Create("Inside", panel);
    auto* irt = RectOf(inside);
    irt->Place({0, 0}, {0, 0}, {10, 10});
    irt->SetCanvasPosition({1000, 700});
    EXPECT_NEAR(irt->anchoredPosition.x, 300, 1e-3f);
    EXPECT_NEAR(irt->anchoredPosition.y, 200, 1e-3f);
    // Moved to the root, it stays where it was on screen.
    SetUIParent(inside, root);
    EXPECT_NEAR(irt->CanvasPosition().x, 1000, 1e-3f);
    EXPECT_NEAR(irt->CanvasPosition().y, 700, 1e-3f);
}
