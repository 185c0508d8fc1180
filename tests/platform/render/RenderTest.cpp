// Drawing: baked shapes, the bake cache, cameras, sprite sorting and tint, particle floors,
// debug shapes, PNG output and resizing, read back from the offscreen picture.
#include <filesystem>

#include "support/EngineFixture.h"
#include "platform/render/Background.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderPose.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"

namespace {
bool Near(Color a, Color b, float tol = 0.04f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
}  // namespace

class RenderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Renderer::Init(true, 320, 180, "test"));
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        cam = c->AddComponent<Camera>();
        cam->orthographicSize = 5;  // 18 pixels per unit at 180 high
        cam->backgroundColor = Color::black;
    }
    void TearDown() override {
        RenderPose::ClearProvider();
        DebugDraw::SetEnabled(false);
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
    SpriteRenderer* Square(Vec2 pos, Color c, int order, const char* layer = "Default") {
        GameObject* o = GameObject::Create("Sq");
        o->SetPosition(pos);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Shapes::White();
        sr->drawSize = {2, 2};
        sr->color = c;
        sr->sortingOrder = order;
        sr->sortingLayerName = layer;
        return sr;
    }
    Camera* cam = nullptr;
};

TEST_F(RenderTest, ShapesAreFilledInsideClearOutsideAndBakedOnce) {
    ShapeStyle s;
    s.fill = Color::RGB8(255, 0, 0);
    s.outline = 4;
    s.outlineColor = Color::RGB8(0, 0, 255);
    int before = Shapes::BakeCount();
    Sprite c = Shapes::Circle(20, s);
    Sprite again = Shapes::Circle(20, s);
    EXPECT_TRUE(c == again);
    EXPECT_EQ(Shapes::BakeCount(), before + 1);
    int mid = c.width() / 2;
    EXPECT_TRUE(Near(c.PixelAt(mid, mid), Color::RGB8(255, 0, 0)));
    EXPECT_GT(c.PixelAt(mid, mid).a, 0.99f);
    EXPECT_TRUE(Near(c.PixelAt(mid, mid - 18), Color::RGB8(0, 0, 255)));  // in the outline band
    EXPECT_LT(c.PixelAt(0, 0).a, 0.01f);                                  // corner of the picture

    Sprite rr = Shapes::RoundedRect(100, 40, 16, s);
    EXPECT_FALSE(rr.border().IsZero());
    EXPECT_GT(rr.PixelAt(rr.width() / 2, rr.height() / 2).a, 0.99f);
    float m = rr.padding();
    EXPECT_LT(rr.PixelAt(static_cast<int>(m) + 1, static_cast<int>(m) + 1).a, 0.2f);  // rounded corner
    // A star is concave: its centre is filled, the notch between two points is not.
    Sprite star = Shapes::Star(40, 15, s);
    EXPECT_GT(star.PixelAt(star.width() / 2, star.height() / 2).a, 0.99f);
    EXPECT_LT(star.PixelAt(star.width() / 2, star.height() / 2 + 30).a, 0.01f);  // between the lower points
    Sprite poly = Shapes::Polygon({{-30, -20}, {30, -20}, {0, 30}}, s);
    EXPECT_LT(poly.PixelAt(2, 2).a, 0.01f);
    EXPECT_GT(poly.PixelAt(poly.width() / 2, poly.height() / 2).a, 0.99f);
}

TEST_F(RenderTest, CameraMapsWorldToScreenAndBack) {
    cam->gameObject()->SetPosition({2, 1});
    EXPECT_FLOAT_EQ(cam->aspect(), 320.0f / 180.0f);
    Vec2 s = cam->WorldToScreenPoint({2, 1});
    EXPECT_NEAR(s.x, 160, 1e-3f);
    EXPECT_NEAR(s.y, 90, 1e-3f);
    Vec2 top = cam->WorldToScreenPoint({2, 6});  // orthographic size 5 above the centre
    EXPECT_NEAR(top.y, 0, 1e-3f);
    Vec2 w = cam->ScreenToWorldPoint({0, 180});
    EXPECT_NEAR(w.x, 2 - 5 * 320.0f / 180.0f, 1e-3f);
    EXPECT_NEAR(w.y, -4, 1e-3f);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(RenderTest, SortingLayersThenOrderDecideWhatIsOnTop) {
    SortingLayers::Define({"Background", "Default", "arena"});
    Square({0, 0}, Color::RGB8(255, 0, 0), 5, "arena");
    Square({0, 0}, Color::RGB8(0, 255, 0), 50);
    Square({3, 0}, Color::RGB8(0, 0, 255), 1);
    Square({3, 0}, Color::RGB8(255, 255, 0), 2);
    Frame();
    EXPECT_TRUE(Near(Renderer::ReadPixel(160, 90), Color::RGB8(255, 0, 0)));
    Vec2 p = cam->WorldToScreenPoint({3, 0});
    EXPECT_TRUE(Near(Renderer::ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)), Color::RGB8(255, 255, 0)));
}

TEST_F(RenderTest, TintAlphaAndDisabledRenderers) {
    SpriteRenderer* sr = Square({0, 0}, Color(1, 1, 1, 0.5f), 0);
    Frame();
    Color c = Renderer::ReadPixel(160, 90);
    EXPECT_NEAR(c.r, 0.5f, 0.03f);
    sr->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(Renderer::ReadPixel(160, 90), Color::black));
}

TEST_F(RenderTest, PoseProviderMovesSimulatedObjectsAndTheirChildren) {
    SpriteRenderer* body = Square({-4, 0}, Color::RGB8(0, 255, 0), 0);
    GameObject* child = GameObject::Create("Child", body->gameObject());
    child->SetLocalPosition({0, 3});
    auto* csr = child->AddComponent<SpriteRenderer>();
    csr->sprite = Shapes::White();
    csr->drawSize = {1, 1};
    csr->color = Color::RGB8(255, 0, 255);
    GameObject* simulated = body->gameObject();
    RenderPose::SetProvider([simulated](const GameObject& o, Affine2& out) {
        if (&o != simulated) return false;
        out = Affine2::TRS({4, 0}, 0, {1, 1});  // drawn where the physics says
        return true;
    });
    Frame();
    Vec2 p = cam->WorldToScreenPoint({4, 0});
    EXPECT_TRUE(Near(Renderer::ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)), Color::RGB8(0, 255, 0)));
    Vec2 q = cam->WorldToScreenPoint({4, 3});
    EXPECT_TRUE(Near(Renderer::ReadPixel(static_cast<int>(q.x), static_cast<int>(q.y)), Color::RGB8(255, 0, 255)));
    Vec2 old = cam->WorldToScreenPoint({-4, 0});
    EXPECT_TRUE(Near(Renderer::ReadPixel(static_cast<int>(old.x), static_cast<int>(old.y)), Color::black));
}

TEST_F(RenderTest, ParticlesFallAndSettleOnTheFloor) {
    GameObject* o = GameObject::Create("Blood");
    o->SetPosition({0, 2});
    auto* pb = o->AddComponent<ParticleBurst>();
    pb->playOnAwake = false;
    pb->count = 30;
    pb->lifetimeMin = pb->lifetimeMax = 3;
    pb->useFloor = true;
    pb->floorY = -1;
    pb->seed = 7;
    pb->destroyWhenDone = true;
    pb->Play();
    EXPECT_EQ(pb->AliveCount(), 30);
    RunFrames(170);
    for (const auto& p : pb->Particles()) {
        EXPECT_GE(p.pos.y, -1.0f - 1e-4f);
        EXPECT_TRUE(p.landed);
    }
    Ref<GameObject> ref(o);
    RunFrames(30);
    EXPECT_FALSE(ref);  // gone once every particle died
}

TEST_F(RenderTest, DebugShapesShowOnlyWhenEnabledAndForOneFrame) {
    DebugDraw::Line({-5, 0}, {5, 0}, Color::RGB8(255, 255, 0));
    Frame();
    EXPECT_TRUE(Near(Renderer::ReadPixel(160, 90), Color::black));
    DebugDraw::SetEnabled(true);
    DebugDraw::Point({0, 0}, 6, Color::RGB8(255, 255, 0));
    Frame();
    EXPECT_TRUE(Near(Renderer::ReadPixel(160, 90), Color::RGB8(255, 255, 0)));
    Frame();
    EXPECT_TRUE(Near(Renderer::ReadPixel(160, 90), Color::black));
}

TEST_F(RenderTest, BackgroundCoversTheScreenAndPngIsWritten) {
    cam->gameObject()->AddComponent<Background>()->top = Color::RGB8(255, 0, 0);
    cam->gameObject()->GetComponent<Background>()->bottom = Color::RGB8(0, 0, 255);
    Frame();
    EXPECT_GT(Renderer::ReadPixel(160, 1).r, 0.9f);
    EXPECT_GT(Renderer::ReadPixel(160, 178).b, 0.9f);
    auto path = DataDir() / "shot.png";
    std::filesystem::create_directories(DataDir());
    ASSERT_TRUE(Renderer::SavePNG(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    EXPECT_FALSE(Renderer::SavePNG((DataDir() / "no" / "such" / "dir" / "x.png").string()));
    Sprite loaded = Renderer::LoadPNG(path.string());
    ASSERT_EQ(loaded.width(), 320);
    EXPECT_GT(loaded.PixelAt(160, 1).r, 0.9f);
    Sprite shot = Renderer::CaptureFrame();
    EXPECT_GT(shot.PixelAt(160, 178).b, 0.9f);
    Sprite requested;
    Renderer::RequestCapture([&](const Sprite& s) { requested = s; });
    EXPECT_FALSE(requested);
    Frame();
    EXPECT_GT(requested.PixelAt(160, 1).r, 0.9f);
    EXPECT_FALSE(Renderer::LoadPNG((DataDir() / "missing.png").string()));
    // Resized offscreen picture: the camera keeps its height, the world widens.
    Renderer::OnResize(640, 180);
    Frame();
    EXPECT_EQ(Renderer::Width(), 640);
    EXPECT_NEAR(cam->HalfExtents().x, 5 * 640.0f / 180.0f, 1e-3f);
    EXPECT_GT(Renderer::ReadPixel(600, 1).r, 0.9f);
}

// The sky is drawn first over the whole screen. Opaque, it hides what the frame before left there,
// so the screen is not cleared under it; see-through or faded, it is cleared first as before. A
// square moving behind the fighters' layer keeps the backdrop from being kept as one picture.
TEST_F(RenderTest, ASkyHidesWhatTheFrameBeforeLeftOnlyWhereItIsOpaque) {
    SortingLayers::Define({"Back", "Default"});
    SpriteRenderer* mover = Square({0, 3}, Color::white, 0, "Back");
    struct Case {
        const char* name;
        Color top;
        float tintAlpha;
    };
    const Case cases[] = {
        {"opaque", Color::RGB8(200, 40, 40), 1},
        {"see-through colour", Color(0.8f, 0.2f, 0.2f, 0.5f), 1},
        {"faded", Color::RGB8(200, 40, 40), 0.5f},
    };
    int n = 0;
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create(c.name);
        auto* sky = o->AddComponent<Background>();
        sky->top = c.top;
        sky->bottom = Color::RGB8(40, 40, 200 - 10 * n++);  // a sky of its own, not yet drawn
        sky->tint = {1, 1, 1, c.tintAlpha};
        Color first;
        for (int frame = 0; frame < 4; ++frame) {
            mover->gameObject()->SetPosition({frame * 1.3f, 3});
            Renderer::DrawScene();
            const Color got = Renderer::ReadPixel(100, 90);
            if (frame == 0) first = got;
            EXPECT_TRUE(Near(got, first, 0)) << c.name << ", frame " << frame;
            Draw::FillRect({90, 80, 20, 20}, Color::RGB8(0, 255, 0));  // left for the next frame
        }
        o->SetActive(false);
    }
}

// A captured frame is the picture on screen, pixel for pixel, in its own byte order and opaque.
TEST_F(RenderTest, ACapturedFrameIsThePictureOnScreen) {
    Square({-3, 1}, Color(1, 0.2f, 0.1f), 0);
    Square({0, 0}, Color(0.1f, 0.9f, 0.4f, 0.6f), 1);
    Square({2.5f, -1}, Color(0.3f, 0.3f, 1), 2);
    Frame();
    const Sprite shot = Renderer::CaptureFrame();
    ASSERT_EQ(shot.width(), 320);
    int wrong = 0, lit = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            const Color a = shot.PixelAt(x, y), b = Renderer::ReadPixel(x, y);
            wrong += a.r != b.r || a.g != b.g || a.b != b.b || a.a != 1.0f;
            lit += b.r + b.g + b.b > 0.1f;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(lit, 3000);
}

// While nothing behind the fighters' layer changes, the backdrop is kept as one picture and copied;
// it shows what drawing it would, and it is drawn again as soon as something in it moves.
TEST_F(RenderTest, AStillBackdropIsKeptAsOnePictureAndDrawnAgainWhenItChanges) {
    SortingLayers::Define({"Background", "arena", "Default"});
    auto* sky = cam->gameObject()->AddComponent<Background>();
    sky->top = Color::RGB8(40, 60, 200);
    sky->bottom = Color::RGB8(200, 220, 255);
    SpriteRenderer* hill = Square({-2, -1}, Color(0.2f, 0.6f, 0.3f, 0.7f), 0, "arena");
    Square({2, 0}, Color::RGB8(250, 200, 0), 0);  // in front
    auto shot = [] {
        Sprite s = Renderer::CaptureFrame();
        return s.data()->Pixels();
    };
    Frame();
    const std::vector<uint8_t> drawn = shot();
    EXPECT_GT(Draw::Stats().fills, 2) << "drawn layer by layer: the sky's rows, the hill, the block in front";
    Frame();
    shot();
    Frame();
    EXPECT_EQ(shot(), drawn);
    EXPECT_EQ(Draw::Stats().fills, 1) << "the hill comes with the kept picture";
    hill->gameObject()->SetPosition({-1, -1});
    Frame();
    const std::vector<uint8_t> moved = shot();
    EXPECT_GT(Draw::Stats().fills, 2);
    EXPECT_NE(moved, drawn);
    // Where the hill has moved to, the picture shows it now.
    const Vec2 p = cam->WorldToScreenPoint({-0.2f, -1});
    const size_t at = (static_cast<size_t>(p.y) * 320 + static_cast<size_t>(p.x)) * 4;
    EXPECT_NE(moved[at + 2], drawn[at + 2]);
    Frame();
    shot();
    Frame();
    EXPECT_EQ(shot(), moved);
    EXPECT_EQ(Draw::Stats().fills, 1);
}

// While the camera moves, the backdrop is drawn layer by layer; a layer is drawn only where the
// opaque parts of the layers after it leave it showing, and the picture is the same as with every
// layer drawn whole.
TEST_F(RenderTest, ABackdropLayerUnderOpaqueOnesIsDrawnOnlyWhereItShows) {
    SortingLayers::Define({"Background", "arena", "Default"});
    auto* sky = cam->gameObject()->AddComponent<Background>();
    sky->top = Color::RGB8(40, 60, 200);
    sky->bottom = Color::RGB8(200, 220, 255);
    auto layer = [](const char* key, Vec2 pos, Vec2 size, int order, bool holes) {
        constexpr int w = 64, h = 40;
        std::vector<uint8_t> px(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(y * w + x) * 4];
                p[0] = static_cast<uint8_t>(x * 4);
                p[1] = static_cast<uint8_t>(y * 6);
                p[2] = static_cast<uint8_t>(128 + order * 40);
                // With holes: a clear band, a soft band and an opaque lower half.
                p[3] = !holes || y >= h / 2 ? 255 : y < 8 ? 0 : static_cast<uint8_t>(x * 3 + 20);
            }
        GameObject* o = GameObject::Create(key);
        o->SetPosition(pos);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::FromPixels(key, w, h, std::move(px));
        sr->drawSize = size;
        sr->sortingOrder = order;
        sr->sortingLayerName = "arena";
        return sr;
    };
    layer("far", {0, 1}, {14, 8}, 0, true);     // mostly under the two in front of it
    layer("hills", {-2, -1}, {9, 6}, 1, true);  // opaque in its lower half
    layer("wall", {3, -2}, {6, 5}, 2, false);   // opaque all over
    Square({0, 0}, Color::RGB8(250, 200, 0), 0);  // a fighter, in front of the backdrop
    auto frames = [&](bool cull) {
        Renderer::cullCoveredLayers = cull;
        Renderer::headlessDrawsEveryFrame = true;  // drawn as a window draws it, frame by frame
        std::vector<std::vector<Color>> shots;
        double covered = 0;
        for (int i = 0; i < 4; ++i) {
            cam->gameObject()->SetPosition({0.37f * i, 0.21f * i});  // a moving camera: no kept backdrop
            cam->orthographicSize = 5 - 0.3f * i;
            Frame();
            covered += Draw::Stats().coveredPixels;
            std::vector<Color> px;
            for (int y = 0; y < 180; ++y)
                for (int x = 0; x < 320; ++x) px.push_back(Renderer::ReadPixel(x, y));
            shots.push_back(std::move(px));
        }
        Renderer::headlessDrawsEveryFrame = false;
        Renderer::cullCoveredLayers = true;
        return std::make_pair(shots, covered);
    };
    const auto [culled, covered] = frames(true);
    const auto [whole, none] = frames(false);
    EXPECT_GT(covered, 4 * 3000.0) << "the sky and the far layer are partly left undrawn";
    EXPECT_EQ(none, 0);
    for (size_t i = 0; i < culled.size(); ++i) {
        int wrong = 0;
        for (size_t k = 0; k < culled[i].size(); ++k) {
            const Color a = culled[i][k], b = whole[i][k];
            wrong += a.r != b.r || a.g != b.g || a.b != b.b;
        }
        EXPECT_EQ(wrong, 0) << "frame " << i;
    }
}
