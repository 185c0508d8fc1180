#pragma once
// The authoring data of the story (data/story.json) and of the mission catalogue
// (data/missions.json), read like the boxer catalogue. A bad field is logged with its file, entry
// and field and falls back to a safe value in its slot, so the indices after it stay right; a
// missing or unreadable file gives empty tables and one error naming it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reward type codes of the progressions.
namespace RewardCode {
inline constexpr int None = -1;
inline constexpr int Coins = 0;
inline constexpr int Diamonds = 1;
inline constexpr int SimpleBox = 2;
inline constexpr int EpicBox = 3;
}  // namespace RewardCode

struct StoryStepData {
    int opponent = 0;
    std::string mode = "Crazy Mode";
    std::string color = "#FFFFFFFF";
    int rewardType = RewardCode::None;
    int rewardAmount = 0;
    bool boss = false;
};

struct StoryChapterData {
    std::string name;
    int map = 0;
};

struct StoryData {
    std::vector<StoryStepData> steps;
    std::vector<StoryChapterData> chapters;  // one per five steps, always
    std::vector<std::string> errors;
};

struct MissionData {
    std::string description;
    std::string mode = "Crazy Mode";
    int rewardType = RewardCode::None;
    int rewardAmount = 0;
    int opponent = 0;
    std::string colorLocked = "#FFFFFFFF";
    std::string colorUnlocked = "#FFFFFFFF";
};

struct MissionCatalogueData {
    std::vector<MissionData> missions;
    std::vector<std::string> errors;
};

// `boxerCount` and `mapCount` bound the opponents and arenas (0: not checked).
StoryData ParseStoryData(std::string_view text, const std::string& source, int boxerCount, int mapCount);
StoryData LoadStoryData(const std::filesystem::path& file, int boxerCount, int mapCount);
MissionCatalogueData ParseMissionData(std::string_view text, const std::string& source, int boxerCount);
MissionCatalogueData LoadMissionData(const std::filesystem::path& file, int boxerCount);

// "#RRGGBBAA" (eight hexadecimal digits).
bool IsHtmlColour(std::string_view s);
// The four mode names the progressions know.
bool IsKnownModeName(std::string_view s);

// The league ladder (data/leagues.json): its fights and the trophies at the end of its leagues.
// The ladder's league table is fixed, so a file always gives exactly `kLadderSteps` steps and
// `kLadderTrophies` trophies: extra entries are cut and missing ones padded, each logged.
inline constexpr int kLadderSteps = 32;
inline constexpr int kLadderTrophies = 5;

struct LadderStepData {
    int opponent = 0;
    std::string mode = "Crazy Mode";
    std::string color = "#FFFFFFFF";
    int rewardType = RewardCode::Coins;  // coins or diamonds only
    int rewardAmount = 0;
};

struct LadderTrophyData {
    int boxer = 0;
    int diamonds = 0;  // the trophy's other prize
};

struct LadderData {
    std::vector<LadderStepData> steps;
    std::vector<LadderTrophyData> trophies;
    std::vector<std::string> errors;
    bool loaded = false;  // false: the file could not be read or parsed (the ladder is empty)
};

LadderData ParseLadderData(std::string_view text, const std::string& source, int boxerCount);
LadderData LoadLadderData(const std::filesystem::path& file, int boxerCount);
