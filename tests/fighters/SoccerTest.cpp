// Soccer mode: the set-up, the clock, goals and their sequence, the lives that end the match,
// the ball (speed cap, shadow, marker, kicks, gates) and the pick-up.
#include <gtest/gtest.h>

#include <cmath>

#include "fighters/Ball.h"
#include "fighters/BoxerRig.h"
#include "fighters/ModeCTRLSoccer.h"
#include "fighters/ModeSetup.h"
#include "fighters/PickableCTRL.h"
#include "fighters/SoccerTemplates.h"
#include "match/HeadController.h"
#include "match/HitFixture.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"

namespace {
using GM = GameController::GameMode;

// A test starts its match through SoccerMatch() and reads the controller, the ball and the match
// from there. Contacts are built with Touching() and handed straight to the handlers of the ball,
// the head or the pick-up, so a test decides which object touches, where and in what order,
// without waiting for the physics to bring them together.
class SoccerTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        InstallModeHooks();  // the carry-over a goal's reload writes
        RegisterSoccerTemplates();
    }
    void TearDown() override {
        MatchHooks::AddModeComponent = nullptr;
        MatchHooks::SaveCarryOver = nullptr;
        MatchHooks::AddAI = nullptr;
        HitFixture::TearDown();
    }
    ModeCTRLSoccer* SoccerMatch(bool boss = false, bool leftIsAi = false) {
        Match(GM::SoccerMode, boss, leftIsAi);
        return soccer;
    }
    // Finds one ball in the scene. With a second match in the same test it may be the old ball, so
    // a test that needs the new one destroys the old one first.
    Ball* TheBall() const { return Engine::Get().FindObjectOfType<Ball>(); }
    // Fills just the object, its root and the contact point. The collider stays empty; the boot
    // test sets it itself.
    static Collision2D Touching(GameObject* other, Vec2 point) {
        Collision2D c;
        c.gameObject = Ref<GameObject>(other);
        c.root = Ref<GameObject>(other->root());
        c.point = point;
        return c;
    }
    // A canvas with the panel's marker, as the arena lays it out.
    GameObject* MarkerOnCanvas() {
        GameObject* canvas = UIKit::MakeCanvas("UI Canvas");
        GameObject* panel = UIKit::Element(canvas, "UISoccerMode", {0.5f, 1}, {0, -88}, {1880, 150});
        for (int i = 0; i < 7; ++i) UIKit::Element(panel, "Slot", {0.5f, 0.5f}, {0, 0}, {10, 10});
        GameObject* sign = UIKit::Element(panel, "BallSign", {0.5f, 1}, {0, -300}, {90, 110});
        sign->SetActive(false);
        match->UISoccerMode = panel;
        match->BallSign = sign;
        return sign;
    }
};

TEST_F(SoccerTest, PlacesTheBallAndTwoNamedGates) {
    SoccerMatch();
    Frame();  // the ball's first frame
    Ball* ball = TheBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->gameObject()->tag(), "SoccerBall");
    EXPECT_NEAR(ball->gameObject()->position().x, 0, 0.1f);
    ASSERT_TRUE(match->LeftGate && match->RightGate);
    EXPECT_EQ(match->LeftGate->name(), "LeftGate");
    EXPECT_EQ(match->RightGate->name(), "RightGate");
    EXPECT_FLOAT_EQ(match->LeftGate->position().x, -33.5f);
    EXPECT_FLOAT_EQ(match->RightGate->position().x, 33.5f);
    EXPECT_FLOAT_EQ(match->RightGate->position().y, 2.8f);
    EXPECT_LT(match->RightGate->localScale().x, 0) << "the right gate is mirrored";
    EXPECT_GT(match->LeftGate->localScale().x, 0);
    // The shadow is detached and stays on the floor line.
    ASSERT_TRUE(ball->shadowGO);
    // As a child it would rise and turn with the ball instead of lying on the floor line.
    EXPECT_EQ(ball->shadowGO->parent(), nullptr);
    EXPECT_FLOAT_EQ(ball->shadowGO->position().y, -3.2f);
}

TEST_F(SoccerTest, ClockRoundsHalvesToEven) {
    // 2.5 and 3.5 lie halfway and go to the even neighbour, 2 and 4; rounding halves up would show
    // 3 and 4. At 0.49 the clock already reads 0 though time is left.
    const std::pair<float, const char*> cases[] = {{2.5f, "2"}, {3.5f, "4"}, {0.49f, "0"}, {29.6f, "30"}, {0, "0"}};
    for (auto [t, text] : cases) EXPECT_EQ(ModeCTRLSoccer::ClockText(t), text) << t;
}

TEST_F(SoccerTest, ClockRunsOutAndEndsTheMatch) {
    ModeCTRLSoccer* mode = SoccerMatch();
    mode->roundTime = 0.5f;
    RunSeconds(0.4f);
    EXPECT_TRUE(match->gameIsLive);
    RunSeconds(0.2f);
    EXPECT_FALSE(match->gameIsLive);
    // 0.6 s have passed on a clock of 0.5 s; it stops at exactly 0 instead of going to about -0.1.
    EXPECT_FLOAT_EQ(mode->roundTime, 0);
}

TEST_F(SoccerTest, LifeOfHundredTenGoesOnAndHundredNineEnds) {
    // The losing side's life is set to 0 and the other is left as it was. With both at 109 the
    // right life therefore keeps its 109.
    struct Case {
        const char* name;
        int left, right;
        bool ends;
        int leftAfter, rightAfter;
    } cases[] = {
        {"both at 110", 110, 110, false, 110, 110},
        {"right at 109", 400, 109, true, 400, 0},
        {"both at 109: the left is checked first", 109, 109, true, 0, 109},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModeCTRLSoccer* mode = SoccerMatch();
        mode->SetleftLife(c.left);
        mode->SetrightLife(c.right);
        Frame();
        EXPECT_EQ(mode->leftLife(), c.leftAfter);
        EXPECT_EQ(mode->rightLife(), c.rightAfter);
        EXPECT_EQ(match->gameIsLive, !c.ends);
        Destroy(match->gameObject());
        soccer = nullptr;
        Frame();
    }
}

TEST_F(SoccerTest, GoalInTheLastSecondStopsTheClockAndCarriesItOver) {
    ArenaScene();
    ModeCTRLSoccer* mode = SoccerMatch();
    MainCamera();
    Frame();
    // Less than the goal sequence needs: 2 s of real time at scale 0.2 are 0.4 s of game time, and
    // 3 s follow, 3.4 s in all. A running clock would reach 0 and end the match before the reload.
    mode->roundTime = 0.6f;
    mode->GoalDetected(true);
    EXPECT_FALSE(mode->gatesIsActive);
    EXPECT_EQ(mode->leftScore(), 1);
    EXPECT_TRUE(match->GoalText && match->GoalText->activeSelf() || !match->GoalText);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f) << "the camera follows the ball in slow motion";
    ASSERT_EQ(cam->Targets.size(), 1u);
    EXPECT_TRUE(cam->Targets[0]->CompareTag("SoccerBall"));
    // A Ref turns false once its object is destroyed, so it tells when the reload has taken the
    // old match away.
    Ref<GameObject> old = match->gameObject();
    RunSeconds(1.9f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale, 1) << "2 s of real time, then the camera lets go";
    EXPECT_FLOAT_EQ(cam->smoothTime, 0.5f);
    EXPECT_FLOAT_EQ(mode->roundTime, 0.6f) << "the clock stays stopped";
    EXPECT_TRUE(match->gameIsLive);
    // The 3 s start when the slow motion ends, so the reload is due about 5 s after the goal:
    // after 1.9 + 0.2 + 2.8 = 4.9 s the old match is still there, 0.3 s later it is gone.
    RunSeconds(2.8f);
    EXPECT_TRUE(old) << "3 s of game time before the reload";
    RunSeconds(0.3f);
    EXPECT_FALSE(old);
    GameData& gd = *GameData::instance;
    EXPECT_TRUE(gd.itIsReset);
    EXPECT_FLOAT_EQ(gd.soccer_saved_roundTime, 0.6f);
    EXPECT_EQ(gd.soccer_saved_leftScore, 1);
    EXPECT_EQ(gd.soccer_saved_leftLife, 791);
    EXPECT_EQ(MatchReport::Get().goalReloads, 1);
}

TEST_F(SoccerTest, GoalsAfterTheEndOrBeforeTheReloadAreIgnored) {
    ModeCTRLSoccer* mode = SoccerMatch();
    mode->GoalDetected(false);
    // The first goal switched the gates off, so a goal for either side is dropped from here on.
    mode->GoalDetected(false);
    mode->GoalDetected(true);
    EXPECT_EQ(mode->rightScore(), 1) << "one goal until the reload";
    EXPECT_EQ(mode->leftScore(), 0);

    ModeCTRLSoccer* ended = SoccerMatch();
    match->gameIsLive = false;
    ended->GoalDetected(true);
    EXPECT_EQ(ended->leftScore(), 0);
    EXPECT_TRUE(ended->gatesIsActive);
}

TEST_F(SoccerTest, GoalsCountForTheRecordAndTheBossScoresTwo) {
    // goalsToAi goes up when the side that concedes is driven by the AI: the right one in an
    // ordinary match, the left one when leftIsAi is set. With two players it does not move. A goal
    // by the boss is worth 2, one against him 1.
    struct Case {
        const char* name;
        bool boss, leftIsAi, twoPlayer, leftScores;
        int left, right, goalsToAi;
    } cases[] = {
        {"player scores", false, false, false, true, 1, 0, 1},
        {"AI on the right scores", false, false, false, false, 0, 1, 0},
        {"boss scores two", true, false, false, false, 0, 2, 0},
        {"player scores on the boss", true, false, false, true, 1, 0, 1},
        {"right scores while the AI drives the left", false, true, false, false, 0, 1, 1},
        {"left AI scores", false, true, false, true, 1, 0, 0},
        {"two players", false, false, true, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().SetStat_GoalToAI(0);
        GameController::instance->TwoPlayer = c.twoPlayer;
        ModeCTRLSoccer* mode = SoccerMatch(c.boss, c.leftIsAi);
        mode->GoalDetected(c.leftScores);
        EXPECT_EQ(mode->leftScore(), c.left);
        EXPECT_EQ(mode->rightScore(), c.right);
        EXPECT_EQ(Record().Stat_GoalToAI(), c.goalsToAi);
        Destroy(match->gameObject());
        Frame();
    }
    GameController::instance->TwoPlayer = false;
}

TEST_F(SoccerTest, AConcededGoalInAMissionRunsTheMissionCheck) {
    int checks = 0;
    // The lambda holds checks by reference, so the hook has to be emptied before this test
    // returns.
    MatchHooks::CheckForInGameMissions = [&checks] {
        ++checks;
        return 0;
    };
    GameData::instance->itIsMissions = true;
    SoccerMatch()->GoalDetected(true);
    EXPECT_EQ(checks, 0) << "only the right fighter's goals";
    // A new match for each goal, because one match takes a single goal until its reload.
    SoccerMatch()->GoalDetected(false);
    EXPECT_EQ(checks, 1);
    GameData::instance->itIsMissions = false;
    SoccerMatch()->GoalDetected(false);
    EXPECT_EQ(checks, 1);
    MatchHooks::CheckForInGameMissions = nullptr;
}

TEST_F(SoccerTest, BallSpeedIsCappedAtHundred) {
    SoccerMatch();
    Ball* ball = TheBall();
    auto* rb = ball->gameObject()->GetComponent<Rigidbody2D>();
    // This velocity is 500 long, five times the cap. The report must also say 100, so its maximum
    // is taken after the cap is applied.
    rb->SetVelocity({300, 400});
    Frame();
    EXPECT_LE(rb->velocity().Length(), 100.01f);
    EXPECT_NEAR(MatchReport::Get().ballMaxSpeed, 100, 0.01f);
}

TEST_F(SoccerTest, ABallOverASidePieceOrThroughTheFloorDropsAgainInTheMiddle) {
    SoccerMatch();
    Ball* ball = TheBall();
    auto* rb = ball->gameObject()->GetComponent<Rigidbody2D>();
    // One point past the right side, one past the left and one under the floor near the middle, so
    // either coordinate alone has to bring the ball back.
    for (Vec2 out : {Vec2{48, 60}, Vec2{-45, 2}, Vec2{5, -20}}) {
        ball->gameObject()->SetPosition(out);
        rb->SetVelocity({20, -30});
        Frame();
        EXPECT_LT(std::fabs(ball->gameObject()->position().x), 1.0f) << out.x << "," << out.y;
        EXPECT_GT(ball->gameObject()->position().y, 0.0f) << out.x << "," << out.y;
        // The old speed of (20, -30), about 36, must be gone; the margin of 2 leaves room for a
        // frame of gravity.
        EXPECT_LT(rb->velocity().Length(), 2.0f) << out.x << "," << out.y;
    }
    // Inside the pitch it is left alone.
    ball->gameObject()->SetPosition({30, 20});
    rb->SetVelocity({0, 0});
    Frame();
    EXPECT_NEAR(ball->gameObject()->position().x, 30, 0.5f);
}

TEST_F(SoccerTest, ShadowFadesAndNarrowsAsTheBallRises) {
    // The figures fit straight lines with flat ends. Alpha falls from 0.1 at height 0.8 to 0.01 at
    // 7, so 3.9, halfway, gives 0.055. Width falls from 1.8 at 0 to 1 at height 1, so 0.5 gives
    // 1.4.
    const struct {
        float y, alpha, width;
    } cases[] = {{-1, 0.1f, 1.8f}, {0, 0.1f, 1.8f}, {0.5f, 0.1f, 1.4f}, {1, 0.0971f, 1}, {3.9f, 0.055f, 1}, {7, 0.01f, 1},
                 {12, 0.01f, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_NEAR(Ball::ShadowAlpha(c.y), c.alpha, 1e-4f);
        EXPECT_NEAR(Ball::ShadowWidth(c.y), c.width, 1e-4f);
    }
}

TEST_F(SoccerTest, MarkerShowsWithinFortyPixelsOfTheTop) {
    // The value counts down from the top edge and is negative above it; 40 itself no longer shows.
    const std::pair<float, bool> cases[] = {{-300, true}, {39.9f, true}, {40, false}, {360, false}};
    for (auto [y, shows] : cases) EXPECT_EQ(Ball::MarkerShows(y), shows) << y;
}

TEST_F(SoccerTest, MarkerFollowsTheBallAboveTheScreenUntilTheMatchEnds) {
    SoccerMatch();
    GameObject* sign = MarkerOnCanvas();  // before the ball's first frame, which takes it
    MainCamera();                         // orthographic size 20 around (0, 0)
    GameObject* ball = TheBall()->gameObject();
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // Without gravity and speed the ball stays where SetPosition puts it.
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 0});
    ball->SetPosition({6, 40});
    Frame();
    ASSERT_TRUE(sign->activeSelf());
    // Over the ball: the canvas x of its screen x, measured from the canvas's centre line.
    Canvas* canvas = sign->GetComponentInParent<Canvas>();
    Vec2 screen = Camera::main()->WorldToScreenPoint(ball->position());
    float expected = canvas->ScreenToCanvas(screen).x - canvas->size().x * 0.5f;
    EXPECT_NEAR(sign->GetComponent<RectTransform>()->anchoredPosition.x, expected, 0.5f);
    EXPECT_GT(expected, 0);
    EXPECT_GT(MatchReport::Get().ballMarkerSeconds, 0);
    ball->SetPosition({6, 0});
    Frame();
    EXPECT_FALSE(sign->activeSelf()) << "back in view";
    ball->SetPosition({6, 40});
    Frame();
    EXPECT_TRUE(sign->activeSelf());
    // The ball is still at y = 40, so only the end of the match can hide the marker now.
    match->gameIsLive = false;
    Frame();
    EXPECT_FALSE(sign->activeSelf()) << "the match has ended";
}

TEST_F(SoccerTest, OnlyALiveKickingFootKicksAndOncePerEffect) {
    SoccerMatch();
    Fighters();
    Ball* ball = TheBall();
    auto* rb = ball->gameObject()->GetComponent<Rigidbody2D>();
    GameObject* foot = left->gameObject()->ChildAt(3)->ChildAt(0)->ChildAt(2);
    ASSERT_EQ(foot->tag(), "LeftBoxerLeg");
    GameObject* hand = left->gameObject()->ChildAt(2)->ChildAt(2);
    // Touched from the lower left, the ball has to fly up and to the right, which the signs of dv
    // check. No frame runs before RunSeconds, so the point stays valid until then.
    const Vec2 below = ball->gameObject()->position() + Vec2{-1, -1};

    left->itIsKick = false;
    ball->OnCollisionEnter2D(Touching(foot, below));
    EXPECT_EQ(MatchReport::Get().ballKicks, 0) << "no live blow";
    left->itIsKick = true;
    ball->OnCollisionEnter2D(Touching(hand, below));
    EXPECT_EQ(MatchReport::Get().ballKicks, 0) << "a glove is no foot";
    const Vec2 v0 = rb->velocity();
    ball->OnCollisionEnter2D(Touching(foot, below));
    EXPECT_EQ(MatchReport::Get().ballKicks, 1);
    EXPECT_TRUE(ball->_fxShown);
    const Vec2 dv = rb->velocity() - v0;
    EXPECT_NEAR(dv.Length(), 100 / rb->mass(), 0.5f) << "impulse 100";
    EXPECT_GT(dv.x, 0);
    EXPECT_GT(dv.y, 0);
    ball->OnCollisionEnter2D(Touching(foot, below));
    EXPECT_EQ(MatchReport::Get().ballKicks, 1) << "once per effect";
    EXPECT_TRUE(left->itIsKick) << "the ball does not take the blow";
    RunSeconds(1.05f);
    EXPECT_FALSE(ball->_fxShown);
    // The ball has moved during the wait, so the contact point is taken anew. itIsKick was not set
    // again: the blow from before still counts.
    ball->OnCollisionEnter2D(Touching(foot, ball->gameObject()->position() + Vec2{-1, -1}));
    EXPECT_EQ(MatchReport::Get().ballKicks, 2) << "the same punch boosts again after the effect";
}

TEST_F(SoccerTest, ABootThatMeetsTheBallInTheStepItsBlowLandsStillKicks) {
    // One physics step brings the left fighter's boot against the right head and the ball; the
    // head's touch is delivered first and spends the blow.
    SoccerMatch();
    Fighters();
    GameObject* head = right->gameObject()->ChildAt(0);
    auto* detector = head->GetComponent<HeadController>();
    if (!detector) detector = head->AddComponent<HeadController>();
    detector->itIsLeft = false;
    GameObject* foot = left->gameObject()->ChildAt(3)->ChildAt(0)->ChildAt(2);
    GameObject* boot = GameObject::Create(BoxerRig::kSoccerBootName, foot);
    boot->SetTag(foot->tag());
    auto* bootCollider = boot->AddComponent<BoxCollider2D>();
    // Runs before the contacts: from here to the end no frame passes, so head and ball are touched
    // within the same step.
    Frame();
    Ball* ball = TheBall();
    left->itIsKick = true;
    detector->OnCollisionEnter2D(Touching(boot, head->position()));
    ASSERT_FALSE(left->itIsKick) << "the blow landed on the head";
    Collision2D touch = Touching(boot, ball->gameObject()->position() + Vec2{-1, -1});
    touch.collider = Ref<Collider2D>(bootCollider);
    ball->OnCollisionEnter2D(touch);
    // itIsKick is already false here, so the ball cannot go by that flag alone.
    EXPECT_EQ(MatchReport::Get().ballKicks, 1) << "the boot was live when it met the ball";
    EXPECT_TRUE(ball->_fxShown);
}

TEST_F(SoccerTest, GatesByName) {
    // The side that owns the gate concedes: a ball in LeftGate is a point for the right. A name
    // that is neither of the two scores for nobody.
    struct Case {
        const char* gate;
        int left, right;
    } cases[] = {{"LeftGate", 0, 1}, {"RightGate", 1, 0}, {"Soccer-Gate", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        ModeCTRLSoccer* mode = SoccerMatch();
        Frame();  // the ball finds the mode when it starts
        GameObject* trigger = GameObject::Create(c.gate);
        TheBall()->OnTriggerEnter2D(Touching(trigger, {0, 0}));
        EXPECT_EQ(mode->leftScore(), c.left);
        EXPECT_EQ(mode->rightScore(), c.right);
        Destroy(match->gameObject());
        // The ball is destroyed apart from the match; left in the scene, it could be the one
        // TheBall() finds in the next pass.
        Destroy(TheBall()->gameObject());
        Frame();
    }
}

TEST_F(SoccerTest, PickUpIsTakenOnceAndOnlyByThePlayersFighter) {
    for (bool leftIsAi : {false, true}) {
        SCOPED_TRACE(leftIsAi);
        ModeCTRLSoccer* mode = SoccerMatch(false, leftIsAi);
        Fighters();
        GameObject* item = Instantiate(Engine::Get().LoadTemplate("Props/Pickable"), Vec2{0, 0}, 0);
        item->SetActive(true);
        auto* pick = item->GetComponent<PickableCTRL>();
        Ref<GameObject> alive(item);
        pick->OnTriggerEnter2D(Touching(right->gameObject()->ChildAt(1), {0, 0}));
        EXPECT_TRUE(pick->canPick) << "not by the right fighter";
        pick->OnTriggerEnter2D(Touching(left->gameObject()->ChildAt(1), {0, 0}));
        // The second touch must take nothing more, or 755 would come off twice.
        pick->OnTriggerEnter2D(Touching(left->gameObject()->ChildAt(1), {0, 0}));
        EXPECT_EQ(pick->canPick, leftIsAi);
        // A power of 151 costs 755, five times as much, and leaves 36. This is read before any
        // frame runs, since a life under 110 ends the match and is set to 0.
        EXPECT_EQ(mode->leftLife(), leftIsAi ? 791 : 791 - 755) << "a hit of power 151";
        RunFrames(8);
        EXPECT_EQ(static_cast<bool>(alive), leftIsAi) << "gone 0.1 s after it was taken";
        Destroy(match->gameObject());
        Destroy(left->gameObject());
        Destroy(right->gameObject());
        if (alive) Destroy(alive.get());
        Frame();
    }
}
}  // namespace
