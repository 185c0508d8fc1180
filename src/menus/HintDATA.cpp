#include "menus/HintDATA.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::json;

// What the coach says when his lines are missing: still a sensible nudge for each moment.
HintDATA StandIn(bool arena, int index) {
    // The arrays take their size from the constants. Raising a count without adding a line leaves
    // a null pointer at the end, which must not be turned into a string.
    static const char* arenaLines[kArenaHintCount] = {"Punch the dummy!", "Now jump!", "Move to the marker!",
                                                      "Time for a real fight!", "Round over!"};
    static const char* menuLines[kMenuHintCount] = {"Tap STORY!", "Tap BUY, then PLAY!", "Missions are open!",
                                                    "Tournaments are open!"};
    HintDATA h;
    h.TalkingTexts.push_back(arena ? arenaLines[index] : menuLines[index]);
    return h;
}

// Leaves out untouched on failure, so the hint keeps its default face. A new face has to be added
// both to this loop and to CoachFaceName.
bool ParseFace(const Json& v, CoachFace& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    for (CoachFace f : {CoachFace::Friendly, CoachFace::Proud, CoachFace::Pointing, CoachFace::Cheering})
        if (s == CoachFaceName(f)) {
            out = f;
            return true;
        }
    return false;
}

void ReadList(const Json& doc, const char* key, int count, bool arena, std::vector<HintDATA>& out,
              std::vector<std::string>& errors, const std::string& what) {
    const Json* list = nullptr;
    if (doc.is_object() && doc.contains(key) && doc[key].is_array()) list = &doc[key];
    else errors.push_back(what + ": \"" + key + "\" is not a list; the coach says only short stand-in lines there");
    for (int i = 0; i < count; ++i) {
        const std::string prefix = what + ": " + key + " hint " + std::to_string(i);
        if (!list || i >= static_cast<int>(list->size())) {
            // When the whole list is absent, the single message above covers it and the hints add
            // none of their own.
            if (list) errors.push_back(prefix + " is missing; a stand-in line is used");
            out.push_back(StandIn(arena, i));
            continue;
        }
        const Json& e = (*list)[static_cast<size_t>(i)];
        HintDATA h;
        bool ok = e.is_object() && e.contains("lines") && e["lines"].is_array() && !e["lines"].empty();
        if (ok)
            for (const Json& line : e["lines"]) {
                // One bad line drops the whole hint, with the lines already read, since h is then
                // discarded.
                if (!line.is_string() || line.get<std::string>().empty()) {
                    ok = false;
                    break;
                }
                h.TalkingTexts.push_back(line.get<std::string>());
            }
        if (!ok) {
            errors.push_back(prefix + " needs \"lines\", a list of texts; a stand-in line is used");
            out.push_back(StandIn(arena, i));
            continue;
        }
        // A bad face costs only the face; the hint's lines are kept.
        if (e.contains("face") && !ParseFace(e["face"], h.TalkingHeadIcon))
            errors.push_back(prefix + ": unknown face; the friendly face is shown");
        out.push_back(std::move(h));
    }
}
}  // namespace

const char* CoachFaceName(CoachFace f) {
    switch (f) {
        case CoachFace::Friendly: return "friendly";
        case CoachFace::Proud: return "proud";
        case CoachFace::Pointing: return "pointing";
        case CoachFace::Cheering: return "cheering";
    }
    return "friendly";
}

HintsData ParseHints(std::string_view text, const std::string& source) {
    HintsData out;
    const std::string what = "VESK| Hints " + source;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& ex) {
        out.errors.push_back(what + " is not valid JSON (" + ex.what() + "); the coach says only short stand-in lines");
        doc = Json::object();
    }
    std::vector<std::string> quiet;
    // Fixed before the first ReadList call. After a parse failure the list messages go to quiet,
    // leaving the one real cause; if this were tested again for the menu, errors in the arena list
    // would silence the menu's.
    const bool broken = !out.errors.empty();
    ReadList(doc, "arena", kArenaHintCount, true, out.arena, broken ? quiet : out.errors, what);
    ReadList(doc, "menu", kMenuHintCount, false, out.menu, broken ? quiet : out.errors, what);
    return out;
}

HintsData LoadHints(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        HintsData out = ParseHints("{}", file.string());
        out.errors.assign(1, "VESK| Hints " + file.string() + " could not be read; the coach says only short stand-in lines");
        return out;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseHints(ss.str(), file.string());
}
