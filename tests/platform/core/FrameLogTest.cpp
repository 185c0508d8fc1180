/*
 * Takes the process-wide frame log through one open and close, recording two frames, then parses
 * the file it wrote. Work counts only between opening and closing, on the thread that runs the
 * frames. The second frame is left empty to show that the totals start afresh.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/FrameLog.h"

namespace {
// A missing file gives an empty list; a line that is not valid JSON makes parse throw, which fails
// the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}
}  // namespace

// A frame's line sums each kind of work, names the largest pieces first (with any text in their
// names kept as written). Work on other threads and work while the log is off leave no trace.
TEST(FrameLogTest, AFrameLineCountsEachPieceOfWorkOnce) {
    const auto path = std::filesystem::temp_directory_path() / "tumbrix-frame-log-test.jsonl";
    {
        FrameLog::Work off("paint", "before the log opened");
    }
    ASSERT_TRUE(FrameLog::Open(path.string()));
    FrameLog::SetPhaseSource([] { return std::string("Arena_Scene live"); });
    FrameLog::BeginFrame();
    FrameLog::Add("upload", 1.5, "head \"dead\"\\1");
    FrameLog::Add("upload", 0.25, "glove");
    FrameLog::Add("paint", 3.0, "hitword:POW!");
    {
        FrameLog::Work outer("screen", "UIReviveScreen");
        FrameLog::Work inner("template", "Props/Heart");  // nested: both named, each once
    }
    // Joining here means the worker adds its entry while the frame is still open, so its absence
    // below comes from the thread it ran on, not from timing.
    std::thread([] { FrameLog::Add("paint", 50.0, "on a worker"); }).join();
    FrameLog::Stage("update");
    FrameLog::EndFrame(16.7);
    FrameLog::BeginFrame();
    FrameLog::EndFrame(16.7);
    FrameLog::Close();
    {
        FrameLog::Work off("paint", "after the log closed");
    }
    FrameLog::SetPhaseSource(nullptr);

    const auto lines = ReadLines(path);
    // Removed before the assertions, since a failed ASSERT returns at once and would leave the
    // file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 2u);
    const auto& f = lines[0];
    EXPECT_EQ(f["phase"], "Arena_Scene live");
    EXPECT_DOUBLE_EQ(f["interval"].get<double>(), 16.7);
    // Each kind holds a count and then a sum: two uploads, 1.5 + 0.25 = 1.75.
    EXPECT_EQ(f["kinds"]["upload"][0], 2);
    EXPECT_DOUBLE_EQ(f["kinds"]["upload"][1].get<double>(), 1.75);
    EXPECT_EQ(f["kinds"]["paint"][0], 1) << "the worker's painting is not the main loop's";
    EXPECT_EQ(f["kinds"]["screen"][0], 1);
    EXPECT_EQ(f["kinds"]["template"][0], 1);
    ASSERT_GE(f["items"].size(), 3u);
    // The costliest comes first: 3.0 for the hit word, then 1.5 for the head. Slot 2 of an item is
    // its name.
    EXPECT_EQ(f["items"][0][2], "hitword:POW!");
    EXPECT_EQ(f["items"][1][2], "head \"dead\"\\1");
    EXPECT_TRUE(lines[1]["kinds"].empty()) << "a frame starts with nothing counted";
    EXPECT_EQ(lines[1]["frame"], 1);
}
