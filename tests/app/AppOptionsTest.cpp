#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "support/EngineFixture.h"

TEST(AppOptions, GoodFlagsParse) {
    AppOptions o;
    std::string err;
    ASSERT_TRUE(ParseAppOptions({"--headless", "--mode", "real", "--left", "3", "--seed", "42", "--size",
                                 "2400x1080", "--seconds", "2.5", "--screenshot", "a.png", "--left-ai"},
                                o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.mode, "real");
    EXPECT_EQ(o.leftBoxer, 3);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.width, 2400);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_DOUBLE_EQ(o.screenshotAt, 1.0);  // default moment
    EXPECT_TRUE(o.leftAI);
}

TEST(AppOptions, BadFlagsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    for (const Case& c : std::vector<Case>{{{"--no-such-flag"}, "--no-such-flag"},
                                           {{"--mode", "boxing"}, "boxing"},
                                           {{"--seed"}, "--seed needs a value"},
                                           {{"--seed", "-1"}, "--seed"},
                                           {{"--size", "100"}, "--size"},
                                           {{"--seconds", "soon"}, "soon"},
                                           {{"--left", "x1"}, "--left"}}) {
        AppOptions o;
        std::string err;
        EXPECT_FALSE(ParseAppOptions(c.args, o, err));
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

class InputScriptTest : public EngineFixture {};

TEST_F(InputScriptTest, ParsesKeysAndClicksAndIgnoresComments) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse("# a comment\n\n0.5 D down\n1.0 D up  # trailing note\n2 click 960 540\n", err)) << err;
    ASSERT_EQ(s.Events().size(), 4u);  // a click is a press and a release
    EXPECT_EQ(s.Events()[2].kind, InputScriptEvent::Kind::Press);
    EXPECT_NEAR(s.Events()[3].time, 2 + 1.0 / 60, 1e-9);
}

TEST_F(InputScriptTest, MalformedLinesAreNamed) {
    for (const char* text : {"x D down", "1 D sideways", "1 click 10", "1 press a b", "-1 D down"}) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.Parse(std::string("0 A down\n") + text, err)) << text;
        EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    }
}

TEST_F(InputScriptTest, EventsApplyAtTheFirstFrameAtOrAfterTheirTime) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse("0.05 Space down\n0.1 Space up\n", err));
    s.Apply(1.0 / 60);
    EXPECT_FALSE(Input::GetKey("Space"));
    Input::BeginFrame();
    s.Apply(3.0 / 60);
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    Input::BeginFrame();
    s.Apply(6.0 / 60);
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_TRUE(s.Finished());
}
