/*
 * Checks the command-line parser and the timed input script. The option tests pass argument lists
 * to ParseAppOptions and look at the filled fields or the error text. The script tests parse text,
 * move time forward with Apply, and read the outcome from Input or TakeWindowCommands. They run on
 * EngineFixture, which also gives them a data folder. Tables of refused input check the message as
 * well as the refusal, so rewording an error can break them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    // --left-ai begins like --left, so this together with leftBoxer being 3 shows that the parser
    // tells the two apart.
    EXPECT_TRUE(o.leftAI);
}

TEST(AppOptions, BadFlagsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Each row pairs an argument list with text the error must contain. A flag with no value and
    // one with an empty value are both refused, and the last two rows refuse --until-result with a
    // scene in either order.
    for (const Case& c : std::vector<Case>{{{"--no-such-flag"}, "--no-such-flag"},
                                           {{"--mode", "boxing"}, "boxing"},
                                           {{"--seed"}, "--seed needs a value"},
                                           {{"--seed", "-1"}, "--seed"},
                                           {{"--size", "100"}, "--size"},
                                           {{"--seconds", "soon"}, "soon"},
                                           {{"--left", "x1"}, "--left"},
                                           {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
                                           {{"--report", ""}, "--report"},
                                           {{"--frame-log", ""}, "--frame-log"},
                                           {{"--scene", "UI_Showcase", "--until-result"}, "UI_Showcase"},
                                           {{"--until-result", "--scene", "Empty"}, "--until-result"}}) {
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
    // The click at 2 s is released 1/60 s later, at about 2.0167, so at 60 frames a second the
    // press and the release fall in different frames.
    EXPECT_NEAR(s.Events()[3].time, 2 + 1.0 / 60, 1e-9);
}

// Key names are SDL's, in any case, and come out as the window's events name them.
TEST_F(InputScriptTest, KeyNamesAreSdlNamesInAnyCase) {
    const std::pair<const char*, const char*> spellings[] = {
        {"m", "M"}, {"M", "M"}, {"space", "Space"}, {"SPACE", "Space"}, {"Return", "Return"}, {"return", "Return"},
        {"left", "Left"}, {"Escape", "Escape"}, {"escape", "Escape"}, {"f11", "F11"}, {"1", "1"},
        {"Left Alt", "Left Alt"}, {"left ctrl", "Left Ctrl"},
    };
    for (const auto& [written, canonical] : spellings) {
        InputScript s;
        std::string err;
        ASSERT_TRUE(s.Parse(std::string("0.5 ") + written + " down\n", err)) << written << ": " << err;
        EXPECT_EQ(s.Events()[0].key, canonical) << written;
    }
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse("0 m down\n", err));
    // An event at time 0 is already due when Apply is given 0.
    s.Apply(0);
    EXPECT_TRUE(Input::GetKeyDown("M")) << "a lower-case script key presses the game's key";
}

// Minimise and restore lines come out in order, for the loop to act on, once each.
TEST_F(InputScriptTest, MinimizeAndRestoreReachTheLoopInOrder) {
    InputScript s;
    std::string err;
    // The later command is written first on purpose: at 1.5 s only the minimize from the second
    // line is due, so time decides the order, not the position in the text.
    ASSERT_TRUE(s.Parse("2 restore\n1 minimize\n", err)) << err;
    s.Apply(1.5);
    EXPECT_EQ(s.TakeWindowCommands(), std::vector<InputScriptEvent::Kind>{InputScriptEvent::Kind::Minimize});
    // Taking the commands empties the list, so the loop cannot act on the same one twice.
    EXPECT_TRUE(s.TakeWindowCommands().empty());
    s.Apply(2);
    EXPECT_EQ(s.TakeWindowCommands(), std::vector<InputScriptEvent::Kind>{InputScriptEvent::Kind::Restore});
}

// Every refused line names the source and its line number, and the script is refused whole.
TEST_F(InputScriptTest, RefusedLinesNameTheLine) {
    // Some of these times, such as 0x10, 1e3, nan and inf, are ones the C library's number parsing
    // accepts, so the script has to be stricter than that.
    struct Case {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"0.5 foo down", "unknown key 'foo'"},
        {"x D down", "expected a time"},
        {"nan Escape down", "'nan'"},
        {"inf Escape down", "'inf'"},
        {"0x10 Escape down", "'0x10'"},
        {"1e3 Escape down", "'1e3'"},
        {"-1 D down", "'-1'"},
        {"1 D sideways", "'down' or 'up'"},
        {"1 click 10", "click X Y"},
        {"1 press a b", "press X Y"},
        {"1 click nan 5", "click X Y"},
        {"1 hop 1 2", "unknown command 'hop'"},
        {"1 minimize now", "'minimize' alone"},
        {"1", "command"},
    };
    for (const auto& c : cases) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.Parse(std::string("0 A down\n") + c.line, err, "input script t.txt")) << c.line;
        // rfind with position 0 matches only at the start, so the message has to begin with the
        // source and the line.
        EXPECT_EQ(err.rfind("input script t.txt line 2: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_TRUE(s.Events().empty());
    }
}

// Only a regular file of a sensible size is read: not a folder, not an endless device.
TEST_F(InputScriptTest, OnlyABoundedRegularFileIsRead) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.LoadFile("/tmp", err));
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    EXPECT_FALSE(s.LoadFile("/dev/zero", err));
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    const auto big = std::filesystem::path(DataDir()) / "big.txt";
    {
        // The inner scope closes the stream, so the whole file is on disk before LoadFile looks at
        // its size.
        std::ofstream f(big);
        const std::string line = "0.5 A down\n";
        // The loop runs once more than the number of whole lines that fit. With a limit of 100
        // bytes and 11-byte lines it would write 10 lines, 110 bytes, just over.
        for (size_t n = 0; n <= InputScript::kMaxFileBytes / line.size(); ++n) f << line;
    }
    EXPECT_FALSE(s.LoadFile(big.string(), err));
    EXPECT_NE(err.find("larger than"), std::string::npos) << err;
    EXPECT_FALSE(s.LoadFile((std::filesystem::path(DataDir()) / "absent").string(), err));
    EXPECT_NE(err.find("absent"), std::string::npos) << err;
}

// The steps are frames at 60 a second: 1/60 is before 0.05, 3/60 meets it exactly and 6/60 meets
// 0.1, so a time equal to the frame's counts as due. BeginFrame separates the frames, since
// GetKeyDown and GetKeyUp report changes of the current frame.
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
