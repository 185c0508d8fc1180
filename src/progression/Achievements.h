#pragma once
// The twenty achievements: which statistic each one watches and where it is reached, and their
// texts (data/achievements.json): a short title for the banner, a description naming the
// milestone and a colour "#RRGGBBAA". A broken entry is reported and replaced by a text made
// from its milestone, so the entries after it keep their numbers.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class SaveData;

namespace Achievements {

inline constexpr int kCount = 20;

enum class Stat { Wins, HeadHits, Trophies, Draws, LeagueWins, Goals, SpikeKnockouts, Losses, CrazyHitsInMatch };

struct Milestone {
    Stat stat;
    int target;
};
// Achievement n watches kMilestones[n].stat and is reached at kMilestones[n].target.
extern const std::array<Milestone, kCount> kMilestones;

// The statistic's current value in the record (the Crazy count is the running match's).
int StatValue(Stat stat, const SaveData& record);

struct Text {
    std::string title;
    std::string description;
    std::string colour;  // "#RRGGBBAA"
};

struct TextFile {
    std::vector<Text> entries;        // kCount entries, or none when the file could not be used
    std::vector<std::string> errors;  // one line per problem, naming the file and entry
};

// The text made from the milestone alone, for a broken or missing entry.
Text FallbackText(int n);
TextFile ParseTexts(std::string_view json, const std::string& sourceName);
TextFile LoadTexts(const std::filesystem::path& file);
std::filesystem::path TextsFile();

// "#RRGGBBAA" (or "#RRGGBB") as a colour; false for anything else.
bool ParseColour(std::string_view text, Color& out);

// The stored form of an "Ach_n" key and its reading: flag, title, description, colour.
std::string JoinFields(const std::vector<std::string>& fields);
std::vector<std::string> SplitFields(std::string_view stored);

}  // namespace Achievements
