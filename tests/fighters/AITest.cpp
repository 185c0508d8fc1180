/*
 * Checks how SimpleAI picks its state, learns which side it fights on and throws blows through the
 * rig it is attached to. The fixture puts a GameData with fresh save data behind
 * GameData::instance, so a test can set the win count or read the button layout, and then builds
 * the arena. The match tests start a live match, place the rigs, add the AI to one of them and run
 * fixed steps, while Watch tallies the blows into a count the assertions read.
 */
#include <algorithm>
#include <memory>

#include "fighters/RigFixture.h"
#include "fighters/SimpleAI.h"
#include "save/GameData.h"

namespace {
using State = SimpleAI::State;

TEST(AIStateChoice, DistanceAndLeanPickTheState) {
    // Distance is judged before lean: 9.99 apart attacks even with a lean of -20. From 10 upwards
    // the lean decides, so 25 with 0.5 goes Forward while 25 with 0 or -0.5 stays Idle.
    struct Case {
        float d, lean;
        State expected;
    } cases[] = {
        {10, 5, State::Forward},   // exactly 10 apart is not close enough to attack
        {10, 0, State::Idle},      //
        {9.99f, -20, State::Attack},
        {-3, -20, State::Attack},  // crossed over: the right head is left of the left one
        {-30, 10, State::Attack},  //
        {25, 0, State::Idle},      // upright, far away
        {25, -0.5f, State::Idle},  // leaning back
        {25, 0.5f, State::Forward},
    };
    for (const Case& c : cases) EXPECT_EQ(SimpleAI::ChooseState(c.d, c.lean), c.expected) << c.d << " " << c.lean;
}

class AITest : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        GameObject* s = GameObject::Create("GameData");
        s->SetActive(false);
        store = s->AddComponent<GameData>();
        store->CurrSaveData = std::make_shared<SaveData>();
        GameData::instance = store;
        Arena();
    }
    void TearDown() override {
        // Cleared before the base teardown, so the global does not go on pointing at this test's
        // component.
        GameData::instance = nullptr;
        RigFixture::TearDown();
    }
    static SimpleAI* WithAI(Component* rig) { return rig->gameObject()->AddComponent<SimpleAI>(); }
    // Runs the frames, counting the blows that go live on the watched fighter.
    template <class Rig>
    void Watch(Rig* rig, float seconds) {
        Ref<Rig> watched = rig;
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) {
            // Only the change from not kicking to kicking counts, so a blow that stays live over
            // several steps adds one.
            bool before = watched && watched->itIsKick;
            Steps(1);
            if (watched && watched->itIsKick && !before) ++punches;
        }
    }
    int Punches() const { return punches; }
    int punches = 0;
    GameData* store = nullptr;
};

TEST_F(AITest, PlayersMeetTheEasyAIUntilFiveWins) {
    struct Case {
        int wins;
        bool easy;
    } cases[] = {{0, true}, {4, true}, {5, false}, {12, false}};
    // The limit lies between 4 and 5 wins. Each case sets the count before it creates a new AI,
    // and one step later the choice must be made.
    for (const Case& c : cases) {
        store->CurrSaveData->Stat_WinToAI = c.wins;
        auto* ai = GameObject::Create("AI")->AddComponent<SimpleAI>();
        Steps(1);
        EXPECT_EQ(ai->dumbAI, c.easy) << c.wins;
    }
}

TEST_F(AITest, FindsItsSideOnceTheRigsAreSetUp) {
    LiveMatch();
    SimpleAI* leftAI = WithAI(Left());
    SimpleAI* rightAI = WithAI(Right());
    EXPECT_FALSE(leftAI->sidesFound());
    Steps(2);
    ASSERT_TRUE(leftAI->sidesFound());
    ASSERT_TRUE(rightAI->sidesFound());
    EXPECT_TRUE(leftAI->m_itIsLeft);
    EXPECT_FALSE(rightAI->m_itIsLeft);
    EXPECT_TRUE(leftAI->m_RightBoxer && leftAI->m_LeftBoxer);
}

TEST_F(AITest, AnAIOnTheLeftPunchesAndEveryPressHops) {
    // With the four-button layout a left punch alone never jumps; the AI's press does.
    ASSERT_TRUE(store->CurrSaveData->FourButtonController());
    LiveMatch();
    LeftBoxer* left = Left(-20);
    Right(20);
    WithAI(left)->dumbAI = false;
    Seconds(1);
    // Measured after a second of settling. The loop then covers 40 x 0.2 = 8 seconds and samples
    // the height once per 0.2 s.
    const float standing = left->bodyRB2D->position().y;
    float highest = standing;
    for (int i = 0; i < 40; ++i) {
        Watch(left, 0.2f);
        highest = std::max(highest, left->bodyRB2D->position().y);
    }
    EXPECT_GT(Punches(), 2);
    EXPECT_GT(highest - standing, 2);
}

TEST_F(AITest, FrozenTimeCyclesStatesWithoutTouchingTheFighter) {
    InGameController* match = LiveMatch();
    match->timeIsFreezed = true;
    RightBoxer* right = Right();
    SimpleAI* ai = WithAI(right);
    Left();
    Watch(right, 6);
    EXPECT_NE(ai->currentState(), State::None);
    // The tally is not reset between the two watches, so this zero is what lets the last check
    // prove that the blows came after time was released.
    EXPECT_EQ(Punches(), 0);
    match->timeIsFreezed = false;
    Watch(right, 6);
    EXPECT_GT(Punches(), 0);
}

TEST_F(AITest, KeepsRunningWhenItsOpponentIsRemoved) {
    LiveMatch();
    LeftBoxer* left = Left();
    SimpleAI* ai = WithAI(Right());
    Seconds(2);
    Destroy(left->gameObject());
    Log::ClearRecent();
    // Longer than the longest release: the running state ends and no new one starts.
    Seconds(8);
    EXPECT_FALSE(ai->m_aiHitting);
    EXPECT_FALSE(Log::Contains("empty reference"));
    EXPECT_FALSE(ai->m_LeftBoxer);
}
}  // namespace
