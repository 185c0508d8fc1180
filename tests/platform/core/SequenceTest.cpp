/*
 * Checks how coroutine sequences start, wait, nest and stop, using a component whose sequences
 * append a word to its log at each stage. A test starts them through that component, advances the
 * engine frame by frame and reads the log to see how far each one got. Sequences started on the
 * same component share the log, so tests clear it between phases.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {
struct Runner : ComponentOf<Runner> {
    std::vector<std::string> log;
    bool flag = false;
    // Assigned by the test after StartSequence returns, so a sequence can use it only once it has
    // passed its first wait.
    SequenceHandle self;

    Sequence GameWait(float s) {
        log.push_back("begin");
        co_await Wait(s);
        log.push_back("end");
    }
    Sequence RealWait(float s) {
        co_await WaitReal(s);
        log.push_back("real");
    }
    Sequence Inner() {
        log.push_back("inner-begin");
        co_await Wait(0.1f);
        log.push_back("inner-end");
    }
    Sequence Outer() {
        log.push_back("outer-begin");
        co_await Inner();
        log.push_back("outer-end");
    }
    Sequence Instant() {
        log.push_back("instant");
        co_return;
    }
    Sequence OuterOfInstant() {
        co_await Instant();
        log.push_back("after-instant");
    }
    Sequence StopsItself() {
        log.push_back("a");
        co_await NextFrame();
        self.Stop();
        log.push_back("b");  // still runs: the stop takes effect at the next wait
        co_await NextFrame();
        log.push_back("never");
    }
    Sequence WaitsForFlag() {
        // The lambda captures this, so it reads the flag's current value at each call and needs
        // the component alive while the wait lasts.
        co_await Until([this] { return flag; });
        log.push_back("flag");
    }
};

class SequenceTest : public EngineFixture {
protected:
    Runner* r = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        r = GameObject::Create("R")->AddComponent<Runner>();
    }
    // Steps a frame before looking, so an entry that is already in the log gives 1, not 0. Gives
    // -1 when the limit passes without the entry.
    int FramesUntil(const std::string& entry, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (std::find(r->log.begin(), r->log.end(), entry) != r->log.end()) return i;
        }
        return -1;
    }
};
}  // namespace

TEST_F(SequenceTest, StartingRunsAtOnceUpToTheFirstWait) {
    r->StartSequence(r->GameWait(1.0f));
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
}

TEST_F(SequenceTest, GameWaitsStretchWithTheTimeScaleAndRealWaitsDoNot) {
    struct Case {
        float scale;
        int gameFrames;  // -1: never within the limit
        int realFrames;
    };
    // At scale 0.2 a game second lasts 1 / 0.2 = 5 real seconds, or 300 frames where a real second
    // takes 60. At scale 0 game time stands still and the wait cannot end.
    for (Case c : {Case{1.0f, 60, 60}, Case{0.2f, 300, 60}, Case{0.0f, -1, 60}}) {
        SCOPED_TRACE(c.scale);
        Engine::Get().Reset();
        // Each case needs a fresh component after the reset, so that its log starts empty.
        r = GameObject::Create("R")->AddComponent<Runner>();
        Time::timeScale = c.scale;
        r->StartSequence(r->GameWait(1.0f));
        r->StartSequence(r->RealWait(1.0f));
        int real = FramesUntil("real", 400);
        EXPECT_EQ(real, c.realFrames);
        // At scale 1 both waits can end on the same frame, and searching again would step a
        // needless frame and return 1, so the real count stands for both. Otherwise the second
        // search counts on from there: at 0.2 about 60 + 240 = 300.
        int game = std::find(r->log.begin(), r->log.end(), "end") != r->log.end() ? real : FramesUntil("end", 400);
        if (c.gameFrames < 0) {
            EXPECT_EQ(game, -1);
        } else {
            // 1 s of game time at this scale, counted in frames (within one frame).
            int total = (game == real) ? real : real + game;
            EXPECT_NEAR(total, c.gameFrames, 1);
        }
    }
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesWhenItEnds) {
    r->StartSequence(r->Outer());
    // Inner starts within the same call and runs to its own wait, so both entries are there before
    // any frame.
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // The inner wait of 0.1 s takes about 6 frames, well within 20.
    FramesUntil("outer-end", 20);
    EXPECT_EQ(r->log.back(), "outer-end");
    EXPECT_EQ(r->log[2], "inner-end");

    r->log.clear();
    r->StartSequence(r->OuterOfInstant());
    // Instant never waits, so the outer sequence passes straight through it and ends inside
    // StartSequence.
    EXPECT_EQ(r->log, (std::vector<std::string>{"instant", "after-instant"}));
}

TEST_F(SequenceTest, StopFromInsideEndsAtTheNextWait) {
    // The sequence is parked at its first wait when the handle is stored, so self is set before
    // the next frame resumes it.
    r->self = r->StartSequence(r->StopsItself());
    Frame();
    EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(r->self.IsRunning());
    RunFrames(3);
    EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(SequenceTest, HandlesStopAndStopAllEndsEverything) {
    SequenceHandle h = r->StartSequence(r->GameWait(0.1f));
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    // Twenty frames outlast the 0.1 s wait, so "end" would appear if the stop had not worked.
    RunFrames(20);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));

    r->StartSequence(r->Outer());
    r->StartSequence(r->WaitsForFlag());
    r->StopAllSequences();
    EXPECT_EQ(Engine::Get().Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, DeactivationEndsSequencesButDisablingDoesNot) {
    r->StartSequence(r->WaitsForFlag());
    r->SetEnabled(false);
    r->flag = true;
    Frame();
    EXPECT_EQ(r->log, (std::vector<std::string>{"flag"}));

    r->log.clear();
    r->flag = false;
    r->SetEnabled(true);
    r->StartSequence(r->WaitsForFlag());
    // Deactivation ends the sequence instead of pausing it: with the flag set and the object
    // active again, a paused one would log "flag" in the next two frames.
    r->gameObject()->SetActive(false);
    r->flag = true;
    r->gameObject()->SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(r->log.empty());
}

TEST_F(SequenceTest, StartingOnAnInactiveOwnerLogsAndDoesNothing) {
    r->gameObject()->SetActive(false);
    SequenceHandle h = r->StartSequence(r->GameWait(0.1f));
    EXPECT_FALSE(h.IsRunning());
    // Not even the part before the first wait runs, so "begin" is missing.
    EXPECT_TRUE(r->log.empty());
    EXPECT_TRUE(Log::Contains("cannot start on inactive object"));
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    r->StartSequence(r->Outer());
    Destroy(r->gameObject());
    RunFrames(30);  // nothing resumes into the freed component
    EXPECT_EQ(Engine::Get().Sequences().RunningCount(), 0u);
}
