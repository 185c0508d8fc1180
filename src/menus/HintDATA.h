#pragma once
// The coach's hints: each one a few lines he speaks in order and the face he shows while he does.
// The menu keeps four, the arena five; they come from data/hints.json.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

enum class CoachFace { Friendly, Proud, Pointing, Cheering };

struct HintDATA {
    std::vector<std::string> TalkingTexts;
    CoachFace TalkingHeadIcon = CoachFace::Friendly;
};

struct HintsData {
    std::vector<HintDATA> arena;  // 0 to 4
    std::vector<HintDATA> menu;   // 0 to 3
    std::vector<std::string> errors;
};

inline constexpr int kArenaHintCount = 5;
inline constexpr int kMenuHintCount = 4;

// Reads the hints. A bad entry is logged with its index and replaced by a one-line stand-in so
// later indices stay right; a missing or unreadable file leaves every hint a stand-in.
HintsData ParseHints(std::string_view text, const std::string& source);
HintsData LoadHints(const std::filesystem::path& file);
const char* CoachFaceName(CoachFace f);
