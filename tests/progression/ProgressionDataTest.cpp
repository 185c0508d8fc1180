// The story and mission data files: a bad field falls back in its slot (so later indices stay
// right) and is logged with file, entry and field; a missing file empties the feature.
#include <gtest/gtest.h>

#include "progression/ProgressionData.h"

namespace {
// True when a single error holds both parts, so an entry named in one line and a field in another
// do not count. An empty part is found in any string, which lets a caller search for one part
// alone.
bool Mentions(const std::vector<std::string>& errors, const std::string& a, const std::string& b) {
    for (const auto& e : errors)
        if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
}

TEST(ProgressionDataTest, BadStoryFieldsFallBackInTheirSlots) {
    const char* text = R"({
      "chapters": [ {"name": "First", "map": 9}, {"map": 1} ],
      "steps": [
        {"opponent": 99, "mode": "Boxing Mode", "color": "red", "reward": "gold", "amount": -5, "boss": "yes"},
        "not an object",
        {"opponent": 3, "mode": "Trap Mode", "color": "#F28C28FF", "reward": "epicBox", "amount": 0, "boss": true},
        {}, {}, {}, {}, {}, {}, {}, {}
      ]})";
    // 44 boxers and 5 arenas are the limits here, so the highest valid indices are 43 and 4:
    // opponent 99 becomes 43 and map 9 becomes 4.
    StoryData d = ParseStoryData(text, "story.json", 44, 5);
    // The string entry still takes slot 1; dropping it would shift every later step by one.
    ASSERT_EQ(d.steps.size(), 11u);
    const StoryStepData& s0 = d.steps[0];
    EXPECT_EQ(s0.opponent, 43) << "clamped into the catalogue";
    EXPECT_EQ(s0.mode, "Crazy Mode");
    EXPECT_EQ(s0.color, "#FFFFFFFF");
    EXPECT_EQ(s0.rewardType, RewardCode::None);
    EXPECT_EQ(s0.rewardAmount, 0);
    EXPECT_FALSE(s0.boss);
    EXPECT_EQ(d.steps[2].opponent, 3) << "a broken entry before it keeps its index";
    EXPECT_EQ(d.steps[2].rewardType, RewardCode::EpicBox);
    EXPECT_TRUE(d.steps[2].boss);
    // Each bad field must leave its own error; checking does not stop at the first one in the
    // step.
    for (const char* field : {"opponent", "mode", "color", "reward", "amount", "boss"})
        EXPECT_TRUE(Mentions(d.errors, "story.json: step 0", field)) << field;
    EXPECT_TRUE(Mentions(d.errors, "story.json: step 1", "not an object"));
    // Chapters: a bad map falls to arena 4 (clamped), a missing name and a missing chapter get "CHAPTER n".
    ASSERT_EQ(d.chapters.size(), 3u);
    EXPECT_EQ(d.chapters[0].map, 4);
    EXPECT_EQ(d.chapters[1].name, "CHAPTER 2");
    // The file holds two chapters and the third is filled in. Names count from 1 but errors from
    // 0, so CHAPTER 3 is reported as chapter 2.
    EXPECT_EQ(d.chapters[2].name, "CHAPTER 3");
    EXPECT_EQ(d.chapters[2].map, 0);
    EXPECT_TRUE(Mentions(d.errors, "chapter 2", "missing"));
}

TEST(ProgressionDataTest, BadMissionFieldsFallBackAndMissingFilesEmptyTheFeature) {
    const char* text = R"({"missions": [
        {"description": "", "mode": "Real Mode", "reward": "simpleBox", "amount": "ten", "opponent": -1,
         "colorLocked": "#12345", "colorUnlocked": "#E94251FF"},
        {"description": "Score a goal", "mode": "Soccer Mode", "reward": "coins", "amount": 120, "opponent": 9,
         "colorLocked": "#18481EFF", "colorUnlocked": "#3CB44BFF"}]})";
    MissionCatalogueData d = ParseMissionData(text, "missions.json", 44);
    ASSERT_EQ(d.missions.size(), 2u);
    EXPECT_EQ(d.missions[0].description, "Mission 0");
    EXPECT_EQ(d.missions[0].rewardType, RewardCode::None) << "a mission pays coins or diamonds only";
    EXPECT_EQ(d.missions[0].rewardAmount, 0);
    // -1 is raised to the lowest index, the other end of the range from the 99 in the story test.
    EXPECT_EQ(d.missions[0].opponent, 0);
    EXPECT_EQ(d.missions[0].colorLocked, "#FFFFFFFF");
    EXPECT_EQ(d.missions[1].rewardAmount, 120);
    for (const char* field : {"description", "reward", "amount", "opponent", "colorLocked"})
        EXPECT_TRUE(Mentions(d.errors, "missions.json: mission 0", field)) << field;
    // The empty second part matches any text, so this rules out every error about the valid
    // mission.
    EXPECT_FALSE(Mentions(d.errors, "mission 1", ""));

    StoryData none = LoadStoryData("/nonexistent/story.json", 44, 5);
    EXPECT_TRUE(none.steps.empty());
    // A failed load must say so once and carry the path; the broken JSON in the last check is also
    // reported by a single error.
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_NE(none.errors[0].find("/nonexistent/story.json"), std::string::npos);
    MissionCatalogueData noMissions = LoadMissionData("/nonexistent/missions.json", 44);
    EXPECT_TRUE(noMissions.missions.empty());
    EXPECT_EQ(noMissions.errors.size(), 1u);
    EXPECT_EQ(ParseStoryData("{", "story.json", 44, 5).errors.size(), 1u);
}
}  // namespace
