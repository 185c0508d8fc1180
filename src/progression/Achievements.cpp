/*
 * Ties the twenty milestones to the statistics they watch and supplies the words for their
 * banners. LoadTexts reads the data file and passes it to ParseTexts, which lays the file's fields
 * over FallbackText entry by entry and gathers problems as messages. The result holds either
 * kCount entries or none, and the controller indexes it on that ground. JoinFields and SplitFields
 * turn a text into one stored string and back.
 */
#include "progression/Achievements.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Catalogue.h"
#include "save/GameData.h"
#include "save/SaveData.h"

namespace Achievements {

// The position is the achievement's number: it names the stored key, the unlocked flag and the
// icon, and AchievementsCTRL repeats numbers and targets as literals. Moving an entry would attach
// existing progress to another achievement.
const std::array<Milestone, kCount> kMilestones = {{
    {Stat::Wins, 1},          {Stat::HeadHits, 10},          {Stat::Trophies, 1},    {Stat::Draws, 1},
    {Stat::LeagueWins, 1},    {Stat::Wins, 20},              {Stat::HeadHits, 25},   {Stat::Trophies, 3},
    {Stat::Goals, 10},        {Stat::SpikeKnockouts, 10},    {Stat::Wins, 50},       {Stat::HeadHits, 100},
    {Stat::Trophies, 5},      {Stat::Losses, 10},            {Stat::CrazyHitsInMatch, 10}, {Stat::Wins, 100},
    {Stat::HeadHits, 250},    {Stat::Trophies, 10},          {Stat::Goals, 50},      {Stat::Draws, 25},
}};

// The Crazy count comes from GameData, so r plays no part in it and the value is 0 while there is
// no GameData.
int StatValue(Stat stat, const SaveData& r) {
    switch (stat) {
        case Stat::Wins: return r.Stat_WinToAI;
        case Stat::HeadHits: return r.Stat_PunchToAI();
        case Stat::Trophies: return r.Stat_LeagueTrophy;
        case Stat::Draws: return r.Stat_DrawToAI;
        case Stat::LeagueWins: return r.Stat_WinToAILeague;
        case Stat::Goals: return r.Stat_GoalToAI();
        case Stat::SpikeKnockouts: return r.Stat_SpikeHit();
        case Stat::Losses: return r.Stat_LoseToAI;
        case Stat::CrazyHitsInMatch: return GameData::instance ? GameData::instance->Stat_Temp_CrazyHitsPerMatch() : 0;
    }
    return 0;
}

// Titles count from 1, so n 0 gives "ACHIEVEMENT 1" and "Win 1 match". A number outside the table
// gets a title too, but its description and colour stay empty.
Text FallbackText(int n) {
    // Indexed by the value of Stat, so the order must follow the enum and a new statistic needs a
    // colour here.
    static const char* kColours[] = {"#F5A623FF", "#E8434FFF", "#9B59E0FF", "#2E9BE6FF", "#FF7A2EFF",
                                     "#3DBE5AFF", "#6B7C99FF", "#D4539EFF", "#13B5B1FF"};
    Text t;
    t.title = "ACHIEVEMENT " + std::to_string(n + 1);
    if (n < 0 || n >= kCount) return t;
    const Milestone m = kMilestones[static_cast<size_t>(n)];
    const int k = m.target;
    // "1 match", "20 matches".
    auto count = [k](const char* one, const char* many) { return std::to_string(k) + " " + (k == 1 ? one : many); };
    switch (m.stat) {
        case Stat::Wins: t.description = "Win " + count("match", "matches"); break;
        case Stat::HeadHits: t.description = "Land " + count("head hit", "head hits"); break;
        case Stat::Trophies: t.description = "Win " + count("league trophy", "league trophies"); break;
        case Stat::Draws: t.description = "Draw " + count("match", "matches"); break;
        case Stat::LeagueWins: t.description = "Win " + count("league match", "league matches"); break;
        case Stat::Goals: t.description = "Score " + count("goal", "goals"); break;
        case Stat::SpikeKnockouts: t.description = "Get knocked out by spikes " + count("time", "times"); break;
        case Stat::Losses: t.description = "Lose " + count("match", "matches"); break;
        case Stat::CrazyHitsInMatch: t.description = "Land " + count("head hit", "head hits") + " in one Crazy match"; break;
    }
    t.colour = kColours[static_cast<int>(m.stat)];
    return t;
}

// Reads the digits in pairs: "#F5A623" gives 245, 166 and 35, with alpha left at its preset 255.
// On failure out keeps what the caller had in it, which ShowNextBanner builds on.
bool ParseColour(std::string_view s, Color& out) {
    if ((s.size() != 9 && s.size() != 7) || s[0] != '#') return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int v[4] = {0, 0, 0, 255};
    // The last i is 4 for 7 characters and 6 for 9, so i + 2 stays within the text.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = hi * 16 + lo;
    }
    out = Color::RGB8(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                      static_cast<uint8_t>(v[3]));
    return true;
}

// Without a usable list no entries come back. Past that point there are exactly kCount, as a short
// list is filled up from FallbackText and surplus entries are ignored.
TextFile ParseTexts(std::string_view json, const std::string& source) {
    TextFile out;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception& e) {
        out.errors.push_back("VESK| Achievement texts " + source + " are not valid JSON: " + e.what());
        return out;
    }
    const nlohmann::json* list = nullptr;
    if (doc.is_object())
        if (auto it = doc.find("achievements"); it != doc.end() && it->is_array()) list = &*it;
    if (!list || list->empty()) {
        out.errors.push_back("VESK| Achievement texts " + source + ": expected an object with an \"achievements\" list");
        return out;
    }
    if (list->size() != static_cast<size_t>(kCount))
        out.errors.push_back("VESK| Achievement texts " + source + ": " + std::to_string(list->size()) +
                             " entries instead of " + std::to_string(kCount));
    for (int n = 0; n < kCount; ++n) {
        Text fallback = FallbackText(n);
        if (static_cast<size_t>(n) >= list->size()) {
            out.entries.push_back(fallback);
            continue;
        }
        const nlohmann::json& e = (*list)[static_cast<size_t>(n)];
        auto bad = [&](const std::string& what) {
            out.errors.push_back("VESK| Achievement texts " + source + ": entry " + std::to_string(n) + ": " + what);
        };
        // Starts as the fallback, so a field that fails its check keeps the generated text while
        // its neighbours still come from the file.
        Text t = fallback;
        if (!e.is_object()) {
            bad("is not an object");
            out.entries.push_back(fallback);
            continue;
        }
        // A "^" would split the stored text into the wrong fields.
        auto field = [&](const char* key, std::string& into) {
            auto it = e.find(key);
            // The type is tested before get, which throws for a value that is not a string;
            // nothing here would catch that.
            if (it == e.end() || !it->is_string() || it->get<std::string>().empty()) {
                bad(std::string("\"") + key + "\" is missing or not a non-empty string");
            } else if (it->get<std::string>().find('^') != std::string::npos) {
                bad(std::string("\"") + key + "\" may not contain \"^\"");
            } else {
                into = it->get<std::string>();
            }
        };
        field("title", t.title);
        field("description", t.description);
        // Read into a string of its own: if it is still empty afterwards, field has already
        // reported the problem and no second message follows.
        std::string colour;
        field("colour", colour);
        Color c;
        if (!colour.empty()) {
            // Six digits gain an opaque alpha, "#3DBE5A" becoming "#3DBE5AFF", so entries carry
            // one form of colour.
            if (ParseColour(colour, c)) t.colour = colour.size() == 7 ? colour + "FF" : colour;
            else bad("\"colour\" is not \"#RRGGBBAA\"");
        }
        out.entries.push_back(t);
    }
    return out;
}

TextFile LoadTexts(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        TextFile out;
        out.errors.push_back("VESK| Achievement texts " + file.string() + " could not be opened");
        return out;
    }
    std::ostringstream ss;
    // An empty file leaves an empty string here, which ParseTexts reports as invalid JSON.
    ss << in.rdbuf();
    return ParseTexts(ss.str(), file.string());
}

std::filesystem::path TextsFile() { return AuthoringDataFolder() / "achievements.json"; }

// Nothing is escaped, so fields must be free of "^" for SplitFields to return the same list.
std::string JoinFields(const std::vector<std::string>& fields) {
    std::string s;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) s += '^';
        s += fields[i];
    }
    return s;
}

// Gives one field more than there are separators and keeps empty ones: "1^^x" yields three, an
// empty string yields one. The controller relies on this when it takes fewer than 4 fields as a
// missing or damaged text.
std::vector<std::string> SplitFields(std::string_view stored) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = stored.find('^', start);
        out.emplace_back(stored.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

}  // namespace Achievements
