// Pictures of the rig for looking at by eye: TUMBRIX_RIG_SHOTS=<folder> writes two fighters on an
// arena standing, punching, jumping, kicking and lying limp.
#include <cstdlib>
#include <string>

#include "app/GameController.h"
#include "fighters/RigFixture.h"
#include "match/Arenas.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {

class BoxerShots : public RigFixture {};

// Stamps of time between presses and pictures matter: the two punch pictures fall 0.1 s and 0.3 s
// after the press, and the release at 0.7 s comes before a held blow would end by itself at one
// second.
TEST_F(BoxerShots, StandingPunchingJumpingKickingAndLimp) {
    const char* dir = std::getenv("TUMBRIX_RIG_SHOTS");
    if (!dir) GTEST_SKIP() << "set TUMBRIX_RIG_SHOTS to write the pictures";
    ASSERT_TRUE(Renderer::Init(true, 1600, 900, "rig"));
    RegisterArenaTemplates();
    Instantiate(Engine::Get().LoadTemplate("Maps/0"), {0, 0}, 0);
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetPosition({0, 4});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 11;
    LiveMatch();
    LeftBoxer* l = Left(-6, 2);
    RightBoxer* r = Right(6, 10);
    // A picture that can't be written fails the test but doesn't stop it, so the remaining ones
    // are still taken.
    auto shot = [&](const std::string& name) {
        Renderer::DrawScene();
        EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/" + name + ".png"));
    };
    Seconds(2);
    shot("rig-standing");
    l->PunchButton();
    r->PunchButton();
    Seconds(0.1f);
    shot("rig-punch-swing");
    Seconds(0.2f);
    shot("rig-punching");
    Seconds(0.4f);
    l->PunchButtonUp();
    r->PunchButtonUp();
    Seconds(2.5f);
    l->Jump();
    Seconds(0.5f);
    shot("rig-jumping");
    Seconds(2.5f);
    // A kick, as in Kick mode.
    GameObject* g = GameObject::Create("Global");
    g->SetActive(false);
    GameController::instance = g->AddComponent<GameController>();
    GameController::instance->_GameMode = GameController::GameMode::KickMode;
    l->PunchButton();
    Seconds(0.3f);
    shot("rig-kicking");
    // Cleared right after the kick picture, so the release, the limp pose and any later test in
    // this process don't run with this controller as the global one.
    GameController::instance = nullptr;
    l->PunchButtonUp();
    Seconds(1);
    l->BoxerDead();
    r->BoxerWin();
    Seconds(2);
    shot("rig-dead");
    Renderer::Shutdown();
}

}  // namespace
