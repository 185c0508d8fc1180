// Reading a boxer's look from its catalogue entry.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "platform/core/Log.h"

namespace {

// Turns the JSON "look" of a boxer into a BoxerLook and writes a BoxerLook back out as one string.
// LookFor finds the boxer's template by id, first in the running game's list and then in the
// catalogue file, and passes its JSON to ParseBoxerLook. That sets defaults, then lets LookReader
// overwrite them field by field, so a missing or malformed entry costs a log line at most and
// leaves the default standing. The name tables serve both directions: text to enum while parsing,
// enum to text in Key.
template <class E, size_t N>
using Names = std::array<std::pair<std::string_view, E>, N>;

// The row count is part of the type and has to be kept in step by hand: one row too many does not
// compile, while a count set too high leaves value-initialised pairs at the end that both lookups
// would still visit.
constexpr Names<HairStyle, 15> kHair{{{"bald", HairStyle::Bald},         {"buzz", HairStyle::Buzz},
                                      {"short", HairStyle::Short},       {"spiky", HairStyle::Spiky},
                                      {"mohawk", HairStyle::Mohawk},     {"afro", HairStyle::Afro},
                                      {"curly", HairStyle::Curly},       {"long", HairStyle::Long},
                                      {"ponytail", HairStyle::Ponytail}, {"bun", HairStyle::Bun},
                                      {"pigtails", HairStyle::Pigtails}, {"slick", HairStyle::Slick},
                                      {"flattop", HairStyle::Flattop},   {"topknot", HairStyle::Topknot},
                                      {"sidetufts", HairStyle::SideTufts}}};
constexpr Names<FacialHair, 7> kFacial{{{"none", FacialHair::None},
                                        {"stubble", FacialHair::Stubble},
                                        {"moustache", FacialHair::Moustache},
                                        {"handlebar", FacialHair::Handlebar},
                                        {"goatee", FacialHair::Goatee},
                                        {"beard", FacialHair::Beard},
                                        {"bigbeard", FacialHair::BigBeard}}};
constexpr Names<Brows, 5> kBrows{{{"normal", Brows::Normal},
                                  {"thick", Brows::Thick},
                                  {"thin", Brows::Thin},
                                  {"angry", Brows::Angry},
                                  {"unibrow", Brows::Unibrow}}};
constexpr Names<Headgear, 22> kHeadgear{{{"none", Headgear::None},
                                         {"headband", Headgear::Headband},
                                         {"headguard", Headgear::Headguard},
                                         {"cap", Headgear::Cap},
                                         {"capback", Headgear::CapBack},
                                         {"bandana", Headgear::Bandana},
                                         {"crown", Headgear::Crown},
                                         {"tiara", Headgear::Tiara},
                                         {"nemes", Headgear::Nemes},
                                         {"vikinghelmet", Headgear::VikingHelmet},
                                         {"chefhat", Headgear::ChefHat},
                                         {"piratehat", Headgear::PirateHat},
                                         {"spacehelmet", Headgear::SpaceHelmet},
                                         {"beanie", Headgear::Beanie},
                                         {"ninjahood", Headgear::NinjaHood},
                                         {"luchamask", Headgear::LuchaMask},
                                         {"cowboyhat", Headgear::CowboyHat},
                                         {"tophat", Headgear::TopHat},
                                         {"captainhat", Headgear::CaptainHat},
                                         {"armycap", Headgear::ArmyCap},
                                         {"horns", Headgear::Horns},
                                         {"antenna", Headgear::Antenna}}};
constexpr Names<Top, 5> kTop{
    {{"bare", Top::Bare}, {"tank", Top::Tank}, {"crop", Top::Crop}, {"gi", Top::Gi}, {"jacket", Top::Jacket}}};
constexpr Names<ShortsPattern, 6> kPattern{{{"none", ShortsPattern::None},
                                             {"dots", ShortsPattern::Dots},
                                             {"stars", ShortsPattern::Stars},
                                             {"flames", ShortsPattern::Flames},
                                             {"stripes", ShortsPattern::Stripes},
                                             {"checks", ShortsPattern::Checks}}};
// Unlike the other tables, these values are combined with a bitwise or into one 32-bit mask, so
// each detail needs a bit of its own to stay distinguishable.
constexpr Names<LookDetail, 27> kDetails{{{"sunglasses", LookDetail::Sunglasses},
                                          {"glasses", LookDetail::Glasses},
                                          {"monocle", LookDetail::Monocle},
                                          {"eyepatch", LookDetail::Eyepatch},
                                          {"scar", LookDetail::Scar},
                                          {"tattoo", LookDetail::Tattoo},
                                          {"earring", LookDetail::Earring},
                                          {"freckles", LookDetail::Freckles},
                                          {"blush", LookDetail::Blush},
                                          {"tigerstripes", LookDetail::TigerStripes},
                                          {"bolt", LookDetail::Bolt},
                                          {"warpaint", LookDetail::WarPaint},
                                          {"stitches", LookDetail::Stitches},
                                          {"clownnose", LookDetail::ClownNose},
                                          {"clownpaint", LookDetail::ClownPaint},
                                          {"belly", LookDetail::Belly},
                                          {"champbelt", LookDetail::ChampBelt},
                                          {"chain", LookDetail::Chain},
                                          {"nosering", LookDetail::NoseRing},
                                          {"bandage", LookDetail::Bandage},
                                          {"bolts", LookDetail::Bolts},
                                          {"muzzle", LookDetail::Muzzle},
                                          {"wrinkles", LookDetail::Wrinkles},
                                          {"flower", LookDetail::Flower},
                                          {"muscles", LookDetail::Muscles},
                                          {"visor", LookDetail::Visor},
                                          {"goldtooth", LookDetail::GoldTooth}}};

// Linear search with an exact, case-sensitive comparison: "buzz" finds HairStyle::Buzz, "Buzz"
// finds nothing. The empty optional lets the caller tell an unknown name from a real value such as
// None.
template <class E, size_t N>
std::optional<E> FromName(const Names<E, N>& names, std::string_view s) {
    for (auto& [n, v] : names)
        if (n == s) return v;
    return std::nullopt;
}
// The reverse lookup. The returned view points at a string literal in the table, so it stays valid
// after the call. A value with no row gives "?", so two such values would look alike in Key; a new
// enum value needs its row here as well as for parsing.
template <class E, size_t N>
std::string_view ToName(const Names<E, N>& names, E v) {
    for (auto& [n, e] : names)
        if (e == v) return n;
    return "?";
}

// Reads single fields out of one look object. Each reader writes to its output only on success, so
// the caller must put the default there beforehand. It holds references to the JSON and the name,
// and both must outlive it.
class LookReader {
public:
    LookReader(const nlohmann::json& j, const std::string& boxer) : j_(j), boxer_(boxer) {}

    void ReadColor(const char* key, Color& out, bool required) {
        const nlohmann::json* v = Find(key, required);
        if (!v) return;
        Color c;
        // The type test comes first because get<std::string>() throws on a JSON value that is not
        // a string. Parsing goes into a local colour, so a failed parse cannot leave a
        // half-written result in out.
        if (!v->is_string() || !TryParseHtmlColor(v->get<std::string>(), c)) {
            Bad(key);
            return;
        }
        out = c;
    }
    template <class E, size_t N>
    void ReadName(const char* key, const Names<E, N>& names, E& out, bool required) {
        const nlohmann::json* v = Find(key, required);
        if (!v) return;
        std::optional<E> e;
        if (v->is_string()) e = FromName(names, v->get<std::string>());
        // Reached with an empty optional in two cases, a value that is not a string and a string
        // that is not in the table; both are reported as malformed.
        if (!e) {
            Bad(key);
            return;
        }
        out = *e;
    }
    // Details are judged one at a time, so one bad entry is logged and skipped while the rest
    // still count. Bits are added to whatever out already holds, and a detail listed twice changes
    // nothing the second time.
    void ReadDetails(uint32_t& out) {
        const nlohmann::json* v = Find("details", false);
        if (!v) return;
        if (!v->is_array()) {
            Bad("details");
            return;
        }
        for (auto& d : *v) {
            std::optional<LookDetail> e;
            if (d.is_string()) e = FromName(kDetails, d.get<std::string>());
            if (e)
                out |= static_cast<uint32_t>(*e);
            else
                Log::Errorf("VESK| Boxer look of \"{}\": unknown detail {} skipped", boxer_, d.dump());
        }
    }

private:
    // Gives a pointer into the JSON, or null when there is nothing to read. Only a missing
    // required key is logged; a missing optional one is normal. A key that is present with a JSON
    // null is still returned, and the readers then report it as malformed.
    const nlohmann::json* Find(const char* key, bool required) {
        if (!j_.is_object()) return nullptr;
        auto it = j_.find(key);
        if (it == j_.end()) {
            if (required) Log::Errorf("VESK| Boxer look of \"{}\": no \"{}\", default used", boxer_, key);
            return nullptr;
        }
        return &*it;
    }
    // Call this only for a key that Find has returned, since at() throws when the key is absent.
    void Bad(const char* key) {
        Log::Errorf("VESK| Boxer look of \"{}\": \"{}\" is malformed ({}), default used", boxer_, key,
                    j_.at(key).dump());
    }
    const nlohmann::json& j_;
    const std::string& boxer_;
};

// Loads the catalogue file on first use and keeps it for the rest of the run, so later edits to
// the file are not picked up. The object is never deleted, so references into it stay valid.
const BoxerCatalogue& FileCatalogue() {
    static BoxerCatalogue* cat = nullptr;
    if (!cat) cat = new BoxerCatalogue(LoadBoxerCatalogue(AuthoringDataFolder() / "boxers.json"));
    return *cat;
}

}  // namespace

// Joins the fields in a fixed order with '|' between them, enums by table name and colours as HTML
// text, so a bald male begins "m|", then the skin colour, then "|bald|". Looks that differ only in
// a field not added here give the same string, so a new field that matters needs its own line.
std::string BoxerLook::Key() const {
    std::string k = male ? "m" : "f";
    auto add = [&k](std::string_view s) {
        k += '|';
        k += s;
    };
    add(ToHtmlColor(skin));
    add(ToName(kHair, hair));
    add(ToHtmlColor(hairColor));
    add(ToName(kFacial, facialHair));
    add(ToHtmlColor(facialHairColor));
    add(ToName(kBrows, brows));
    add(ToName(kHeadgear, headgear));
    add(ToHtmlColor(headgearColor));
    add(ToHtmlColor(accentColor));
    add(ToName(kTop, top));
    add(ToHtmlColor(topColor));
    add(ToHtmlColor(shorts));
    add(ToHtmlColor(stripe));
    add(ToName(kPattern, pattern));
    add(ToHtmlColor(patternColor));
    add(ToHtmlColor(gloves));
    add(ToHtmlColor(shoes));
    add(ToHtmlColor(socks));
    add(ToHtmlColor(eyes));
    add(std::to_string(details));
    // Appended only when set, so the strings of ordinary looks carry no trailing part for it.
    if (dummy) add("dummy");
    return k;
}

// The order of the reads matters, because some defaults are taken from fields read earlier. The
// name is used only in log messages.
BoxerLook ParseBoxerLook(const nlohmann::json& look, bool isMale, const std::string& boxerName) {
    BoxerLook l;
    l.male = isMale;
    // These defaults are set before the object check, so a female boxer keeps them even when the
    // whole look is unusable.
    if (!isMale) {
        l.hair = HairStyle::Ponytail;
        l.top = Top::Crop;
        l.brows = Brows::Thin;
    }
    if (!look.is_object()) {
        Log::Errorf("VESK| Boxer look of \"{}\" is not an object, default look used", boxerName);
        return l;
    }
    LookReader r(look, boxerName);
    r.ReadColor("skin", l.skin, true);
    r.ReadName("hair", kHair, l.hair, true);
    // Depends on hair having been read just above: a bald boxer may leave the hair colour out
    // without a log line. If the hair entry was missing or malformed, the default style decides.
    r.ReadColor("hairColor", l.hairColor, l.hair != HairStyle::Bald);
    // Facial hair follows the hair colour unless it has its own entry, so this copy must stay
    // between the two reads.
    l.facialHairColor = l.hairColor;
    r.ReadName("facialHair", kFacial, l.facialHair, false);
    r.ReadColor("facialHairColor", l.facialHairColor, false);
    r.ReadName("brows", kBrows, l.brows, false);
    r.ReadName("headgear", kHeadgear, l.headgear, false);
    r.ReadColor("headgearColor", l.headgearColor, false);
    r.ReadColor("accent", l.accentColor, false);
    r.ReadName("top", kTop, l.top, false);
    r.ReadColor("topColor", l.topColor, false);
    r.ReadColor("shorts", l.shorts, true);
    l.stripe = Color::white;
    r.ReadColor("stripe", l.stripe, false);
    r.ReadName("pattern", kPattern, l.pattern, false);
    // The pattern takes the final stripe colour as its default. With a red "stripe" and no
    // "patternColor" the pattern is red; with neither entry both are white.
    l.patternColor = l.stripe;
    r.ReadColor("patternColor", l.patternColor, false);
    r.ReadColor("gloves", l.gloves, true);
    r.ReadColor("shoes", l.shoes, true);
    r.ReadColor("socks", l.socks, false);
    r.ReadColor("eyes", l.eyes, false);
    r.ReadDetails(l.details);
    return l;
}

namespace BoxerArt {
// Parses the JSON anew on each call and returns the look by value. An id is an index into the
// list, so with 10 boxers the valid ids are 0 to 9.
BoxerLook LookFor(int boxerId) {
    if (GameController::instance && boxerId >= 0 &&
        boxerId < static_cast<int>(GameController::instance->AllBoxers.size())) {
        const BoxerTemplate& t = GameController::instance->AllBoxers[static_cast<size_t>(boxerId)];
        return ParseBoxerLook(t.look, t.itIsMale, t.naming.boxerName);
    }
    // Reached when no game controller exists or its list does not cover the id. With 10 boxers in
    // the game's list and 15 in the file, id 12 is answered from the file, and id 15 or a negative
    // id falls through to the logged default.
    const BoxerCatalogue& cat = FileCatalogue();
    if (boxerId >= 0 && boxerId < static_cast<int>(cat.boxers.size())) {
        const BoxerTemplate& t = cat.boxers[static_cast<size_t>(boxerId)];
        return ParseBoxerLook(t.look, t.itIsMale, t.naming.boxerName);
    }
    Log::Errorf("VESK| Boxer look: no boxer with id {}, default look used", boxerId);
    return BoxerLook{};
}
}  // namespace BoxerArt
