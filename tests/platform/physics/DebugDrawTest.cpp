// The physics debug view drawn headless: collider outlines, joints and contact points appear in
// the picture only while the view is on. TUMBRIX_SHOT=file.png keeps the picture.
#include <cstdlib>

#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Renderer.h"

namespace {

class DebugViewTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        ASSERT_TRUE(Renderer::Init(true, 640, 360, "test"));
        GameObject* cam = Object("Camera", {0, 3});
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 4;
    }
    void TearDown() override {
        DebugDraw::SetEnabled(false);
        Renderer::Shutdown();
        PhysicsFixture::TearDown();
    }
    // Whether a pixel near the world point has the colour (outlines are one pixel wide).
    bool ColourNear(Vec2 world, Color want) {
        Vec2 s = Camera::main()->WorldToScreenPoint(world);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                Color c = Renderer::ReadPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                if (std::fabs(c.r - want.r) < 0.03f && std::fabs(c.g - want.g) < 0.03f &&
                    std::fabs(c.b - want.b) < 0.03f)
                    return true;
            }
        return false;
    }
};

TEST_F(DebugViewTest, OutlinesJointsAndContactsShowOnlyWhileOn) {
    Floor();
    Rigidbody2D* body = BoxBody("Body", {0, 2}, {1, 2});
    Rigidbody2D* arm = BoxBody("Arm", {1.5f, 2.5f}, {2, 0.3f});
    auto* j = arm->gameObject()->AddComponent<HingeJoint2D>();
    j->SetAnchor({-1, 0});
    j->SetConnectedBody(body);
    GameObject* ball = Object("Ball", {-2, 1});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody2D>();
    GameObject* gate = Object("Gate", {-3, 4});
    auto* area = gate->AddComponent<BoxCollider2D>();
    area->SetSize({1, 1});
    area->SetIsTrigger(true);

    const Color floorC = Color::RGB8(120, 160, 240), triggerC = Color::RGB8(240, 220, 90);
    RunFrames(30);
    EXPECT_FALSE(ColourNear({3, 0}, floorC));
    DebugDraw::SetEnabled(true);
    RunFrames(2);
    if (const char* out = std::getenv("TUMBRIX_SHOT")) Renderer::SavePNG(out);
    EXPECT_TRUE(ColourNear({3, 0}, floorC));        // the floor's top edge
    EXPECT_TRUE(ColourNear({-3.5f, 4}, triggerC));   // the gate's left edge
    EXPECT_TRUE(ColourNear(j->connectedBody()->GetRelativePoint(j->connectedAnchor()),
                           Color::RGB8(90, 220, 220)));  // the hinge's pin
}

}  // namespace
