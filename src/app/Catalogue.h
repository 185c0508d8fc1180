#pragma once
// The fighter catalogue (data/boxers.json): one template per boxer, indexed by boxer id
// everywhere in the game. Each carries its Naming, its voice (itIsMale), its price when it starts
// locked (LockSettings), and its look, which the rig builder reads.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Naming {
    int boxerID = 0;
    std::string boxerName;
    std::string icon;      // portrait picture (resource name; drawn when empty)
    std::string iconFace;  // face picture for the league and story screens
};

struct LockSettings {
    enum class TrophyType {
        CrazyTrophy = 0,
        TrapTrophy = 1,
        SocialMedia = 2,
        Coins = 3,
        Diamonds = 4,
        RewardedVideo = 5,
        DailyReward = 6,
        AlwaysOwned = 7,
    };
    TrophyType _PriceType = TrophyType::CrazyTrophy;
    int cost = 7;
};

struct BoxerTemplate {
    Naming naming;
    bool itIsMale = true;
    std::optional<LockSettings> lockSettings;  // absent: free from the start
    nlohmann::json look = nlohmann::json::object();
};

struct BoxerCatalogue {
    std::vector<BoxerTemplate> boxers;
    std::vector<std::string> errors;  // one line per problem, naming the file and entry
    bool ok() const { return errors.empty(); }
};

// The folder of the game's authoring data: $TUMBRIX_TEST_DATA when set, else "data" next to the
// binary, else the installed tree the binary sits in (bin/../share/tumbrix2), else the source
// tree's data folder, else the configured install's. Never the current folder.
std::filesystem::path AuthoringDataFolder();

// Reads a catalogue text. A broken entry is reported and kept in its slot (so the ids of the
// boxers after it stay right) with its usable fields and defaults for the rest; a broken field of
// its price keeps the boxer locked rather than giving it away.
BoxerCatalogue ParseBoxerCatalogue(std::string_view text, const std::string& sourceName);
// Reads the file; a missing or unreadable file gives an empty catalogue and an error.
BoxerCatalogue LoadBoxerCatalogue(const std::filesystem::path& file);

// Whether matches can be played with the catalogue: it must list every boxer up to
// `highestNeededId` (the boxers a match starts with). False with one line saying why.
bool CataloguePlayable(const BoxerCatalogue& catalogue, int highestNeededId, std::string& why);

std::string_view TrophyTypeName(LockSettings::TrophyType t);
std::optional<LockSettings::TrophyType> TrophyTypeFromName(std::string_view name);
