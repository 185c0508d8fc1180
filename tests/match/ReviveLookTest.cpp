// Pictures of a hit, the slow-motion end and the revive screen, for looking at by eye
// (TUMBRIX_ART_SHOTS names the folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "match/Arenas.h"
#include "match/HeadController.h"
#include "match/HitFixture.h"
#include "platform/render/Renderer.h"

namespace {
using ReviveLookTest = HitFixture;

// Plays a real fight with a simple scripted left fighter, saves a wide and a close picture of up
// to two scoring hits, then loses the round and pictures the slow motion and the revive screen. It
// is skipped unless the folder is named. The renderer has to be up before the arena is loaded, and
// is shut down at the end.
TEST_F(ReviveLookTest, Pictures) {
    const char* dir = std::getenv("TUMBRIX_ART_SHOTS");
    if (!dir) GTEST_SKIP() << "set TUMBRIX_ART_SHOTS to write the pictures";
    ASSERT_TRUE(Renderer::Init(true, 1920, 1080, "look"));
    RegisterArenaTemplates();
    Match(GameController::GameMode::CrazyMode);
    match->m_currentMap = Instantiate(Engine::Get().LoadTemplate("Maps/0"), {0, 0}, 0);
    Fighters();
    for (auto* rig : {static_cast<Component*>(left.get()), static_cast<Component*>(right.get())}) {
        auto* h = rig->gameObject()->ChildAt(0)->AddComponent<HeadController>();
        h->itIsLeft = rig == left.get();
    }
    MainCamera();
    RunSeconds(1);
    int shot = 0;
    // Stops after two pictured hits, or after 3000 frames of 0.02 s, which is one minute of play.
    for (int i = 0; i < 3000 && shot < 2; ++i) {
        const float gap = right->gameObject()->ChildAt(0)->position().x - left->gameObject()->ChildAt(0)->position().x;
        // The left fighter leans in from 7 units outward and leans back below 4.5. Every tenth
        // frame he acts: close up he punches on frames 0, 20, 40 and punches up on 10, 30, 50, and
        // beyond 9 he jumps. At a gap of 8 he just leans in.
        const bool close = gap < 7;
        left->bendForward = !close;
        left->bendBack = gap < 4.5f;
        const int before = crazy->leftScore();
        if (i % 10 == 0) {
            if (close && i % 20 == 0) left->PunchButton();
            else if (close) left->PunchButtonUp();
            else if (gap > 9) left->Jump();
        }
        Frame(0.02f);
        if (crazy->leftScore() > before) {
            RunFrames(6);
            Renderer::DrawScene();
            EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/hit" + std::to_string(shot) + ".png"));
            // Close up on the hit head.
            Camera* c = cam->gameObject()->GetComponent<Camera>();
            // Kept and put back below, so the fight goes on under the usual view.
            const Vec2 keepPos = cam->gameObject()->position();
            const float keepSize = c->orthographicSize;
            cam->gameObject()->SetPosition(right->gameObject()->ChildAt(0)->position() + Vec2{2, 0});
            c->orthographicSize = 7;
            Renderer::DrawScene();
            // The number goes up here, after both names are built, so hit0.png and hit0_close.png
            // belong together.
            EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/hit" + std::to_string(shot++) + "_close.png"));
            cam->gameObject()->SetPosition(keepPos);
            c->orthographicSize = keepSize;
        }
    }
    // The revive offer needs a round that the left fighter has lost.
    crazy->SetrightScore(5);
    match->RoundEnded();
    RunSeconds(0.8f);
    Renderer::DrawScene();
    EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/end_slowmo.png"));
    RunSeconds(2.6f);
    Renderer::DrawScene();
    EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/revive.png"));
    RunSeconds(2);
    Renderer::DrawScene();
    EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/revive_later.png"));
    Renderer::Shutdown();
}
}  // namespace
