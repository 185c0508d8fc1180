/*
 * Finds the data folder, reads the boxer catalogue from JSON and judges whether it is enough to
 * play with. LoadBoxerCatalogue reads the file and passes its text to ParseBoxerCatalogue, which
 * has ReadEntry turn each list entry into a template. Problems don't throw: they are collected as
 * lines in errors while defaults fill the gaps, so a catalogue can have errors and still be
 * playable. CataloguePlayable looks at the number of boxers, not at the errors. The last parse is
 * kept in static variables behind a mutex.
 */
#include "app/Catalogue.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace {

using Json = nlohmann::json;

// Indexed by the value of TrophyType and cast back from the index, so the order must stay that of
// the enum. A new type needs its name at the same position.
constexpr std::array<std::string_view, 8> kTrophyNames = {
    "CrazyTrophy", "TrapTrophy", "SocialMedia", "Coins", "Diamonds", "RewardedVideo", "DailyReward", "AlwaysOwned",
};

// True only for whole numbers that fit an int: 3000000000 and 7.0 are refused. Unsigned values are
// handled first, because one above the int64 range would turn negative in the signed branch.
bool IsInt(const Json& j) {
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return false;
}

// On Linux this link points to the running binary. If it can't be read the result is empty, and
// AuthoringDataFolder skips the places that depend on it.
std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

// Writes the error lines of one entry. Lines before SetName carry just the index, later ones the
// name too, as in entry 3 ("Max"). It holds references to the catalogue and the source name, so it
// must not outlive them.
class EntryReader {
public:
    EntryReader(BoxerCatalogue& out, const std::string& source, size_t index)
        : out_(out), source_(source), index_(index) {}

    void Error(const std::string& what) {
        std::ostringstream line;
        line << "VESK| Boxer catalogue " << source_ << ": entry " << index_;
        if (!name_.empty()) line << " (\"" << name_ << "\")";
        line << ": " << what;
        out_.errors.push_back(line.str());
    }
    void SetName(std::string n) { name_ = std::move(n); }

private:
    BoxerCatalogue& out_;
    const std::string& source_;
    size_t index_;
    std::string name_;
};

// Returns a template whatever the entry looks like, since the caller needs one per slot. Defaults
// are set first, and a field replaces its default only after its type has been checked.
BoxerTemplate ReadEntry(const Json& e, size_t index, BoxerCatalogue& out, const std::string& source) {
    EntryReader r(out, source, index);
    BoxerTemplate b;
    // The id comes from the position in the list. A different boxerID in the file is reported
    // below but not used.
    b.naming.boxerID = static_cast<int>(index);
    b.naming.boxerName = "Boxer " + std::to_string(index);
    if (!e.is_object()) {
        r.Error("is not an object");
        return b;
    }

    auto naming = e.find("Naming");
    if (naming == e.end() || !naming->is_object()) {
        r.Error("\"Naming\" is missing or not an object");
    } else {
        auto name = naming->find("boxerName");
        if (name == naming->end() || !name->is_string() || name->get<std::string>().empty()) {
            r.Error("\"Naming.boxerName\" is missing or not a non-empty string");
        } else {
            b.naming.boxerName = name->get<std::string>();
            r.SetName(b.naming.boxerName);
        }
        auto id = naming->find("boxerID");
        if (id == naming->end() || !IsInt(*id)) {
            r.Error("\"Naming.boxerID\" is missing or not an integer");
        } else if (id->get<int64_t>() != static_cast<int64_t>(index)) {
            r.Error("\"Naming.boxerID\" is " + id->dump() + " but the entry's index is " + std::to_string(index));
        }
        auto readPicture = [&](const char* key, std::string& into) {
            auto it = naming->find(key);
            // Pictures are optional: a missing key is no error, while a value of the wrong type
            // is.
            if (it == naming->end()) return;
            if (it->is_string()) {
                into = it->get<std::string>();
            } else {
                r.Error(std::string("\"Naming.") + key + "\" is not a string");
            }
        };
        readPicture("icon", b.naming.icon);
        readPicture("iconFace", b.naming.iconFace);
    }

    auto male = e.find("itIsMale");
    if (male == e.end() || !male->is_boolean()) {
        r.Error("\"itIsMale\" is missing or not true/false");
    } else {
        b.itIsMale = male->get<bool>();
    }

    auto lock = e.find("LockSettings");
    if (lock != e.end() && !lock->is_null()) {
        // Made before the checks, so a broken lock still leaves a locked boxer with the default
        // CrazyTrophy and cost 7. Only a missing or null LockSettings leaves the boxer free.
        LockSettings ls;
        if (!lock->is_object()) {
            r.Error("\"LockSettings\" is not an object; the boxer stays locked as a tournament prize");
        } else {
            auto kind = lock->find("_PriceType");
            std::optional<LockSettings::TrophyType> t;
            if (kind != lock->end() && kind->is_string()) t = TrophyTypeFromName(kind->get<std::string>());
            if (!t) {
                r.Error("\"LockSettings._PriceType\" is missing or not one of CrazyTrophy, TrapTrophy, "
                        "SocialMedia, Coins, Diamonds, RewardedVideo, DailyReward, AlwaysOwned");
            } else {
                ls._PriceType = *t;
            }
            auto cost = lock->find("cost");
            if (cost == lock->end()) {
                // the default cost stands
            } else if (!IsInt(*cost) || cost->get<int64_t>() < 0) {
                // A cost of -1 or 2.5 is reported and the default of 7 stands.
                r.Error("\"LockSettings.cost\" is not a whole number of 0 or more");
            } else {
                ls.cost = cost->get<int>();
            }
        }
        b.lockSettings = ls;
    }

    auto look = e.find("look");
    if (look != e.end()) {
        if (look->is_object()) {
            b.look = *look;
        } else {
            r.Error("\"look\" is not an object");
        }
    }
    return b;
}

}  // namespace

std::string_view TrophyTypeName(LockSettings::TrophyType t) {
    auto i = static_cast<size_t>(t);
    // A value outside the enum, say from a cast, gives "?" rather than reading past the array.
    return i < kTrophyNames.size() ? kTrophyNames[i] : std::string_view("?");
}

// The match is exact, including case; an unknown name gives nullopt, which ReadEntry reports.
std::optional<LockSettings::TrophyType> TrophyTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kTrophyNames.size(); ++i)
        if (kTrophyNames[i] == name) return static_cast<LockSettings::TrophyType>(i);
    return std::nullopt;
}

std::filesystem::path AuthoringDataFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A set variable wins without a check that boxers.json is there; a variable set to an empty
    // text counts as unset. The later places are taken only if they hold the file, except the
    // last, which is returned unchecked.
    if (const char* env = std::getenv("TUMBRIX_TEST_DATA"); env && *env) return env;
    // From the binary's own place first (never the current folder): "data" beside it, then an
    // installed tree (bin/../share/tumbrix2) wherever its prefix is; then the source tree of a
    // build; last the data folder of the configured install.
    const fs::path exe = ExecutableFolder();
    if (!exe.empty()) {
        if (fs::is_regular_file(exe / "data" / "boxers.json", ec)) return exe / "data";
        fs::path prefix = exe;
        // Goes up one folder for each part of the binary's subfolder: with "bin", /usr/bin becomes
        // /usr, and a subfolder of two parts goes up two.
        for (const auto& part : fs::path(TUMBRIX_BIN_SUBDIR)) {
            (void)part;
            prefix = prefix.parent_path();
        }
        if (fs::is_regular_file(prefix / TUMBRIX_DATA_SUBDIR / "boxers.json", ec)) return prefix / TUMBRIX_DATA_SUBDIR;
    }
    const fs::path source = fs::path(TUMBRIX_SOURCE_DIR) / "data";
    if (fs::is_regular_file(source / "boxers.json", ec)) return source;
    return TUMBRIX_INSTALL_DATA_DIR;
}

BoxerCatalogue ParseBoxerCatalogue(std::string_view text, const std::string& sourceName) {
    BoxerCatalogue out;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& ex) {
        out.errors.push_back("VESK| Boxer catalogue " + sourceName + " is not valid JSON: " + ex.what());
        return out;
    }
    const Json* list = nullptr;
    if (doc.is_object()) {
        auto it = doc.find("boxers");
        // Points into doc, so doc must stay alive and unchanged while list is in use.
        if (it != doc.end() && it->is_array()) list = &*it;
    }
    if (!list) {
        out.errors.push_back("VESK| Boxer catalogue " + sourceName + ": expected an object with a \"boxers\" list");
        return out;
    }
    out.boxers.reserve(list->size());
    // One push for each entry, broken or not, keeps boxers[i] the boxer with id i.
    for (size_t i = 0; i < list->size(); ++i) out.boxers.push_back(ReadEntry((*list)[i], i, out, sourceName));
    if (out.boxers.empty()) out.errors.push_back("VESK| Boxer catalogue " + sourceName + " lists no boxers");
    return out;
}

BoxerCatalogue LoadBoxerCatalogue(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        BoxerCatalogue out;
        out.errors.push_back("VESK| Boxer catalogue " + file.string() + " could not be opened");
        return out;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = std::move(ss).str();
    // Start-up reads the catalogue in several places (the playable check, the global controller,
    // the boxers' looks and templates): the same text from the same file is parsed once.
    static std::mutex lock;
    static std::string lastName, lastText;
    static BoxerCatalogue last;
    // Taken before the static variables are touched and held until the result has been copied out.
    std::lock_guard<std::mutex> hold(lock);
    const std::string name = file.string();
    // The file is read on every call and its text compared, so an edit is noticed and only the
    // parsing is saved. The empty lastName forces a parse on the first call. Errors are kept with
    // the catalogue and come back on a repeat.
    if (name != lastName || text != lastText || lastName.empty()) {
        last = ParseBoxerCatalogue(text, name);
        lastName = name;
        lastText = std::move(text);
    }
    return last;
}

bool CataloguePlayable(const BoxerCatalogue& c, int highestNeededId, std::string& why) {
    if (c.boxers.empty()) {
        why = c.errors.empty() ? std::string("the boxer catalogue lists no boxers") : c.errors.front();
        // Cuts the 6 characters of the log prefix, so that why reads as a plain sentence.
        if (why.rfind("VESK| ", 0) == 0) why.erase(0, 6);
        return false;
    }
    // Ids start at 0, so the size must be above the highest id: for id 5 the list needs 6 boxers.
    if (static_cast<int>(c.boxers.size()) <= highestNeededId) {
        why = "the boxer catalogue holds " + std::to_string(c.boxers.size()) + " boxers; the game needs at least " +
              std::to_string(highestNeededId + 1);
        return false;
    }
    return true;
}
