/*
 * Turns the JSON text of the story, the missions and the league ladder into plain tables,
 * repairing bad fields instead of refusing the file. Each Load function reads its file and hands
 * the text to the matching Parse function, which walks the list and passes the entries through
 * Fields. Fields writes its messages into the error list of the table being built, so problems
 * come back in the order they were met. Text that is not JSON gives an empty table with one error.
 * The ladder differs in having fixed sizes, which it fills up with default entries.
 */
#include "progression/ProgressionData.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::json;

// Reads in binary mode, so the parser sees the bytes as they are on disk. `out` is written on
// success alone. An empty file counts as read and then fails as JSON in the Parse function.
bool ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!in.good() && !in.eof()) return false;
    out = ss.str();
    return true;
}

// An unknown name gives -2 because -1 is already RewardCode::None, a valid answer for "none";
// Reward needs to tell the two apart to know whether to log.
int RewardFromName(std::string_view name) {
    if (name == "coins") return RewardCode::Coins;
    if (name == "diamonds") return RewardCode::Diamonds;
    if (name == "simpleBox") return RewardCode::SimpleBox;
    if (name == "epicBox") return RewardCode::EpicBox;
    if (name == "none") return RewardCode::None;
    return -2;
}

// The library stores a parsed non-negative whole number as unsigned and a negative one as signed,
// so each is checked in its own type before get<int>() narrows it. 3000000000 is refused for its
// size, and 2.0 because it is stored as a float.
bool IsInt(const Json& j) {
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return false;
}

// Reads the fields of one entry; every problem is one line naming file, entry and field.
class Fields {
public:
    // The entry and the error list are held by reference and must outlive this object; the prefix
    // is its own copy.
    Fields(const Json& e, std::vector<std::string>& errors, std::string prefix)
        : e_(e), errors_(errors), prefix_(std::move(prefix)) {}

    void Error(const std::string& field, const std::string& what) {
        errors_.push_back(prefix_ + ": \"" + field + "\" " + what);
    }
    // Gives null for a missing key and also for an entry that is not an object. ParseStoryData
    // relies on the second case: it hands over chapters without testing their type and gets one
    // message per field.
    const Json* Find(const char* key) {
        if (!e_.is_object()) return nullptr;
        auto it = e_.find(key);
        return it == e_.end() ? nullptr : &*it;
    }
    // A whole number in [lo, hi]; out-of-range values are clamped, other problems keep `into`.
    void Int(const char* key, int& into, int lo, int hi, const char* fallbackWord) {
        const Json* j = Find(key);
        if (!j || !IsInt(*j)) {
            Error(key, std::string("is missing or not a whole number; using ") + fallbackWord);
            return;
        }
        const int v = j->get<int>();
        if (v < lo || v > hi) {
            // With 40 boxers the range is 0..39, so an opponent of 45 becomes 39, while 4.5 or a
            // quoted "45" is caught above and leaves the default.
            const int c = std::clamp(v, lo, hi);
            Error(key, "is " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                           "; using " + std::to_string(c));
            into = c;
            return;
        }
        into = v;
    }
    void Mode(std::string& into) {
        const Json* j = Find("mode");
        // The type test must stand before get<std::string>(), which throws on any other JSON type.
        // The parsers catch exceptions around Json::parse alone, so a throw from here would escape
        // them. Colour and Reward keep the same order.
        if (!j || !j->is_string() || !IsKnownModeName(j->get<std::string>())) {
            Error("mode", "is missing or not one of \"Real Mode\", \"Crazy Mode\", \"Trap Mode\", \"Soccer Mode\"; using \"Crazy Mode\"");
            into = "Crazy Mode";
            return;
        }
        into = j->get<std::string>();
    }
    void Colour(const char* key, std::string& into) {
        const Json* j = Find(key);
        if (!j || !j->is_string() || !IsHtmlColour(j->get<std::string>())) {
            Error(key, "is missing or not \"#RRGGBBAA\"; using \"#FFFFFFFF\"");
            into = "#FFFFFFFF";
            return;
        }
        into = j->get<std::string>();
    }
    // Reward kind and amount; a bad kind gives no reward, a bad amount 0.
    void Reward(int& type, int& amount, bool boxesAllowed) {
        const Json* j = Find("reward");
        int t = j && j->is_string() ? RewardFromName(j->get<std::string>()) : -2;
        // Turning a box into -2 where boxes are not allowed sends it down the same logged path as
        // an unknown name.
        if (!boxesAllowed && (t == RewardCode::SimpleBox || t == RewardCode::EpicBox)) t = -2;
        if (t == -2) {
            Error("reward", boxesAllowed ? "is missing or not one of coins, diamonds, simpleBox, epicBox, none; no reward"
                                         : "is missing or not one of coins, diamonds, none; no reward");
            type = RewardCode::None;
        } else {
            type = t;
        }
        // The amount is read whatever the kind turned out to be. An entry with "none" therefore
        // still needs an amount to stay free of errors, and an unknown kind with an amount of 50
        // leaves 50 beside RewardCode::None.
        amount = 0;
        const Json* a = Find("amount");
        if (!a || !IsInt(*a) || a->get<int>() < 0) {
            Error("amount", "is missing or not a whole number of 0 or more; using 0");
            return;
        }
        amount = a->get<int>();
    }

private:
    const Json& e_;
    std::vector<std::string>& errors_;
    std::string prefix_;
};

// The list under `key` of a JSON object, or an error.
const Json* ListOf(const Json& doc, const char* key, std::vector<std::string>& errors, const std::string& what) {
    // Valid JSON can also be an array or a bare number, so the object test comes before the
    // lookup. The pointer returned points into `doc` and lives no longer than it does.
    if (doc.is_object()) {
        auto it = doc.find(key);
        if (it != doc.end() && it->is_array()) return &*it;
    }
    errors.push_back(what + ": expected an object with a \"" + key + "\" list");
    return nullptr;
}
}  // namespace

// Digits of either case pass. The cast matters because isxdigit is undefined for negative char
// values, which bytes outside ASCII can be.
bool IsHtmlColour(std::string_view s) {
    if (s.size() != 9 || s[0] != '#') return false;
    return std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// The match is exact in case and spacing, so "crazy mode" is refused.
bool IsKnownModeName(std::string_view s) {
    return s == "Real Mode" || s == "Crazy Mode" || s == "Trap Mode" || s == "Soccer Mode";
}

// Reads the steps first, because the number of chapters depends on how many there are. A document
// without a "steps" list still goes on to its chapters.
StoryData ParseStoryData(std::string_view text, const std::string& source, int boxerCount, int mapCount) {
    StoryData out;
    const std::string what = "VESK| Story data " + source;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& ex) {
        // Broken syntax is all or nothing: one stray bracket loses the whole table, while the
        // repairs further down work field by field.
        out.errors.push_back(what + " is not valid JSON: " + ex.what());
        return out;
    }
    // A count of 0 lifts the upper limit to the largest int, so then just negative indices are
    // clamped.
    const int maxBoxer = boxerCount > 0 ? boxerCount - 1 : std::numeric_limits<int>::max();
    const int maxMap = mapCount > 0 ? mapCount - 1 : std::numeric_limits<int>::max();
    if (const Json* steps = ListOf(doc, "steps", out.errors, what)) {
        for (size_t i = 0; i < steps->size(); ++i) {
            Fields f((*steps)[i], out.errors, what + ": step " + std::to_string(i));
            StoryStepData s;
            if (!(*steps)[i].is_object()) {
                out.errors.push_back(what + ": step " + std::to_string(i) + " is not an object; it plays as a Crazy match against boxer 0 with no reward");
                // The default step has to keep the place, because chapters are made of five steps
                // each; dropping it would pull a later fight into an earlier chapter.
                out.steps.push_back(s);
                continue;
            }
            f.Int("opponent", s.opponent, 0, maxBoxer, "boxer 0");
            f.Mode(s.mode);
            f.Colour("color", s.color);
            f.Reward(s.rewardType, s.rewardAmount, true);
            // The flag has to be written out in each step: false is accepted silently, but a
            // missing flag is logged.
            if (const Json* b = f.Find("boss"); b && b->is_boolean()) s.boss = b->get<bool>();
            else f.Error("boss", "is missing or not true/false; not a boss step");
            out.steps.push_back(s);
        }
    }
    // The contains test protects the subscript, since operator[] on a non-const object would
    // insert a null under a missing key.
    const Json* chapters = doc.is_object() && doc.contains("chapters") && doc["chapters"].is_array() ? &doc["chapters"] : nullptr;
    if (!chapters) out.errors.push_back(what + ": expected a \"chapters\" list");
    // Every five steps make a chapter, whatever the list holds.
    const size_t needed = (out.steps.size() + 4) / 5;
    // Eleven steps need (11 + 4) / 5 = 3 chapters, and no steps need none. The larger count wins,
    // so surplus chapters in the file are kept and a short list is filled up.
    const size_t count = std::max(needed, chapters ? chapters->size() : size_t{0});
    for (size_t i = 0; i < count; ++i) {
        StoryChapterData c;
        // Set before the entry is read, so index 2 is called "CHAPTER 3" when its name is missing,
        // empty or not a string.
        c.name = "CHAPTER " + std::to_string(i + 1);
        if (!chapters || i >= chapters->size()) {
            out.errors.push_back(what + ": chapter " + std::to_string(i) + " is missing; using \"" + c.name + "\" on arena 0");
            out.chapters.push_back(c);
            continue;
        }
        const Json& e = (*chapters)[i];
        Fields f(e, out.errors, what + ": chapter " + std::to_string(i));
        if (const Json* n = f.Find("name"); n && n->is_string() && !n->get<std::string>().empty()) c.name = n->get<std::string>();
        else f.Error("name", "is missing or not a non-empty string; using \"" + c.name + "\"");
        f.Int("map", c.map, 0, maxMap, "arena 0");
        out.chapters.push_back(c);
    }
    return out;
}

// An unreadable file returns before the parser runs, so the log names the read failure rather than
// a JSON error about empty text.
StoryData LoadStoryData(const std::filesystem::path& file, int boxerCount, int mapCount) {
    std::string text;
    if (!ReadText(file, text)) {
        StoryData out;
        out.errors.push_back("VESK| Story data " + file.string() + " could not be read: the story has no fights");
        return out;
    }
    return ParseStoryData(text, file.string(), boxerCount, mapCount);
}

// Follows ParseStoryData without the chapters: each list entry gives one mission at the same
// index, whatever state the entry is in.
MissionCatalogueData ParseMissionData(std::string_view text, const std::string& source, int boxerCount) {
    MissionCatalogueData out;
    const std::string what = "VESK| Mission data " + source;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& ex) {
        out.errors.push_back(what + " is not valid JSON: " + ex.what());
        return out;
    }
    const int maxBoxer = boxerCount > 0 ? boxerCount - 1 : std::numeric_limits<int>::max();
    const Json* list = ListOf(doc, "missions", out.errors, what);
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const std::string prefix = what + ": mission " + std::to_string(i);
        MissionData m;
        // The index goes into the default text, so a mission without a usable description can
        // still be told apart on screen.
        m.description = "Mission " + std::to_string(i);
        if (!e.is_object()) {
            out.errors.push_back(prefix + " is not an object; it plays as a Crazy match against boxer 0 with no reward");
            out.missions.push_back(m);
            continue;
        }
        Fields f(e, out.errors, prefix);
        if (const Json* d = f.Find("description"); d && d->is_string() && !d->get<std::string>().empty())
            m.description = d->get<std::string>();
        else
            f.Error("description", "is missing or not a non-empty string; using \"" + m.description + "\"");
        f.Mode(m.mode);
        // Passing false refuses boxes, so a mission pays coins, diamonds or nothing.
        f.Reward(m.rewardType, m.rewardAmount, false);
        f.Int("opponent", m.opponent, 0, maxBoxer, "boxer 0");
        f.Colour("colorLocked", m.colorLocked);
        f.Colour("colorUnlocked", m.colorUnlocked);
        out.missions.push_back(m);
    }
    return out;
}

MissionCatalogueData LoadMissionData(const std::filesystem::path& file, int boxerCount) {
    std::string text;
    if (!ReadText(file, text)) {
        MissionCatalogueData out;
        out.errors.push_back("VESK| Mission data " + file.string() + " could not be read: there are no missions");
        return out;
    }
    return ParseMissionData(text, file.string(), boxerCount);
}

// Both loops run to the fixed sizes and not to those of the file. Once the document is known to be
// an object, the result has its full length even when both lists are absent; the returns before
// that leave both tables empty.
LadderData ParseLadderData(std::string_view text, const std::string& source, int boxerCount) {
    LadderData out;
    const std::string what = "VESK| Ladder data " + source;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& ex) {
        out.errors.push_back(what + " is not valid JSON: " + ex.what());
        return out;
    }
    if (!doc.is_object()) {
        out.errors.push_back(what + ": expected an object with \"steps\" and \"trophies\" lists");
        return out;
    }
    // Set before any entry is read, so a ladder made up of repaired or default entries still
    // counts as loaded.
    out.loaded = true;
    const int maxBoxer = boxerCount > 0 ? boxerCount - 1 : std::numeric_limits<int>::max();
    const Json* steps = ListOf(doc, "steps", out.errors, what);
    const size_t stepCount = steps ? steps->size() : 0;
    if (stepCount > static_cast<size_t>(kLadderSteps))
        out.errors.push_back(what + ": " + std::to_string(stepCount) + " steps, the ladder has " +
                             std::to_string(kLadderSteps) + "; the steps from " + std::to_string(kLadderSteps) + " on are left out");
    for (size_t i = 0; i < static_cast<size_t>(kLadderSteps); ++i) {
        LadderStepData s;
        const std::string prefix = what + ": step " + std::to_string(i);
        // With 30 steps in the file, indices 30 and 31 are filled here; with 35, entries 32 to 34
        // are not looked at. A null `steps` gives a stepCount of 0, so this test also keeps it
        // from being dereferenced.
        if (i >= stepCount) {
            out.errors.push_back(prefix + " is missing; it plays as a Crazy match against boxer 0 with no reward");
            out.steps.push_back(s);
            continue;
        }
        const Json& e = (*steps)[i];
        if (!e.is_object()) {
            out.errors.push_back(prefix + " is not an object; it plays as a Crazy match against boxer 0 with no reward");
            out.steps.push_back(s);
            continue;
        }
        Fields f(e, out.errors, prefix);
        f.Int("opponent", s.opponent, 0, maxBoxer, "boxer 0");
        f.Mode(s.mode);
        f.Colour("color", s.color);
        // Reward may write RewardCode::None, which a ladder step must not hold, so the kind goes
        // through a local first.
        int type = RewardCode::None;
        f.Reward(type, s.rewardAmount, false);
        // A step always pays coins or diamonds; "none" is 0 coins.
        if (type == RewardCode::None) {
            s.rewardType = RewardCode::Coins;
            // The amount is cleared as well, because Reward can leave one beside a kind it
            // refused: without this line, "epicBox" with an amount of 50 would pay 50 coins.
            s.rewardAmount = 0;
        } else {
            s.rewardType = type;
        }
        out.steps.push_back(s);
    }
    const Json* trophies = ListOf(doc, "trophies", out.errors, what);
    const size_t trophyCount = trophies ? trophies->size() : 0;
    if (trophyCount > static_cast<size_t>(kLadderTrophies))
        out.errors.push_back(what + ": " + std::to_string(trophyCount) + " trophies, the ladder has " +
                             std::to_string(kLadderTrophies) + "; the trophies from " + std::to_string(kLadderTrophies) +
                             " on are left out");
    for (size_t i = 0; i < static_cast<size_t>(kLadderTrophies); ++i) {
        LadderTrophyData t;
        const std::string prefix = what + ": trophy " + std::to_string(i);
        // The index test must come first; past the end of the list, or with no list at all, it
        // stops the access to the entry.
        if (i >= trophyCount || !(*trophies)[i].is_object()) {
            out.errors.push_back(prefix + (i >= trophyCount ? " is missing" : " is not an object") +
                                 "; its prize is boxer 0 or no diamonds");
            out.trophies.push_back(t);
            continue;
        }
        Fields f((*trophies)[i], out.errors, prefix);
        f.Int("boxer", t.boxer, 0, maxBoxer, "boxer 0");
        // There is no limit of its own for diamonds: a negative number becomes 0 and the rest of
        // the int range passes.
        f.Int("diamonds", t.diamonds, 0, std::numeric_limits<int>::max(), "0");
        out.trophies.push_back(t);
    }
    return out;
}

LadderData LoadLadderData(const std::filesystem::path& file, int boxerCount) {
    std::string text;
    if (!ReadText(file, text)) {
        LadderData out;
        out.errors.push_back("VESK| Ladder data " + file.string() + " could not be read: the league ladder has no fights");
        return out;
    }
    return ParseLadderData(text, file.string(), boxerCount);
}
