/*
 * Turns the save record into JSON text and back, both ways driven by the table from
 * SaveData::Fields(), so a member missing from that table is neither written nor read. Each entry
 * holds a pointer to member in a variant; std::visit unwraps it and overload resolution picks the
 * AppendValue or ReadValue for its type. Writing builds the text by hand to keep the table's
 * order, while reading goes through nlohmann::json and looks members up by name, so order in the
 * file does not matter. A new member type needs an alternative in SaveField::Member plus an
 * overload on each side.
 */
#include "save/SaveFormat.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/core/Log.h"

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one
// (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut-off ends).
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    // Bytes are compared as unsigned: with a signed char, 0xE2 would be negative and miss the
    // ranges below. The caller must pass i < s.size(), as the lead byte is read unchecked.
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // Some lead bytes narrow the range of the second byte. E0 9F BF would spell U+07FF, which
        // fits in two bytes; ED A0 80 would be the surrogate U+D800; F4 90 80 80 would be
        // U+110000.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read, or a sequence cut off at the end would be
    // read past the view.
    if (i + n > s.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}

void AppendValue(std::string& out, bool v) { out += v ? "true" : "false"; }
void AppendValue(std::string& out, int v) { out += std::to_string(v); }
void AppendValue(std::string& out, const std::string& v) { AppendJsonString(out, v); }
template <class T>
void AppendValue(std::string& out, const std::vector<T>& list) {
    out += '[';
    bool first = true;
    for (const auto& e : list) {
        if (!first) out += ',';
        first = false;
        // Elements of vector<bool> may be proxy objects rather than bool; the cast makes the bool
        // overload the one that is called.
        if constexpr (std::is_same_v<T, bool>) {
            AppendValue(out, static_cast<bool>(e));
        } else {
            AppendValue(out, e);
        }
    }
    out += ']';
}

using Json = nlohmann::json;

bool ReadValue(const Json& j, bool& v) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}
// A non-negative literal is parsed as unsigned, and is_number_integer() is true for that kind too,
// so the unsigned case is tested first; through int64_t a huge value could turn negative and slip
// past the limit. 2147483647 is accepted, 2147483648 is refused, and so is 5.0, which is a
// floating-point number.
bool ReadValue(const Json& j, int& v) {
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        v = static_cast<int>(u);
        return true;
    }
    if (j.is_number_integer()) {
        auto i = j.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        v = static_cast<int>(i);
        return true;
    }
    return false;
}
bool ReadValue(const Json& j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
}
// A list is read element by element: a bad element is dropped (and counted), the rest kept, so one
// stray value never throws away a whole list (an empty locked list would unlock every boxer).
template <class T>
bool ReadValue(const Json& j, std::vector<T>& list, int& droppedElements) {
    if (!j.is_array()) return false;
    std::vector<T> result;
    result.reserve(j.size());
    for (const auto& e : j) {
        T value{};
        // For a list of int, [1,"x",3] gives [1,3] and adds one to droppedElements.
        if (ReadValue(e, value)) result.push_back(value);
        else ++droppedElements;
    }
    // The target is replaced in one go at the end, so a value that is not an array leaves the
    // default list as it was.
    list = std::move(result);
    return true;
}
// Gives single values the same three-argument form as lists, so one generic call in ParseSaveData
// fits each member type. For a vector the overload above is more specialised and wins.
template <class T>
bool ReadValue(const Json& j, T& v, int&) {
    return ReadValue(j, v);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    out += '"';
    // The loop header has no increment: each branch advances i itself, by one byte or by a whole
    // sequence.
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
            // Skips one byte, not the supposed length, so a good character after a broken sequence
            // survives: E2 82 41 gives two U+FFFD and then "A".
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    out += '"';
}

std::string SerialiseSaveData(const SaveData& data) {
    std::string out;
    out.reserve(2048);
    out += '{';
    bool first = true;
    for (const auto& field : SaveData::Fields()) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, field.name);
        out += ':';
        if (field.name == "loadedFromOldData") {
            out += "false";  // a stored true would silence saves and checks for a whole session
            continue;
        }
        // The generic lambda is compiled once per alternative of the variant, so a member type
        // without an AppendValue fails to build.
        std::visit([&](auto member) { AppendValue(out, data.*member); }, field.member);
    }
    out += '}';
    return out;
}

bool ParseSaveData(std::string_view text, SaveData& out, std::string* error, int* repairedMembers) {
    // Starting from a fresh record means nothing from the caller's old one survives, and the early
    // returns below leave plain defaults.
    out = SaveData();
    if (repairedMembers) *repairedMembers = 0;
    // The JSON reader takes a NUL byte for the end of its input; anything after it would be lost.
    if (text.find('\0') != std::string_view::npos) {
        if (error) *error = "not valid JSON (a NUL byte)";
        return false;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which is tested next.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    for (const auto& field : SaveData::Fields()) {
        if (field.name == "loadedFromOldData") continue;
        auto it = doc.find(std::string(field.name));
        // An absent member keeps its default and is not counted as repaired, so a save written
        // before a field existed loads without complaint.
        if (it == doc.end()) continue;
        int dropped = 0;
        bool ok = std::visit([&](auto member) { return ReadValue(*it, out.*member, dropped); }, field.member);
        if (!ok) {
            Log::Errorf("VESK| Save.json member \"{}\" has an unexpected value ({}); keeping its default",
                        field.name, it->dump().substr(0, 60));
            if (repairedMembers) ++*repairedMembers;
        } else if (dropped > 0) {
            Log::Errorf("VESK| Save.json member \"{}\": {} element(s) of the wrong type dropped, the rest kept",
                        field.name, dropped);
            // Counts members, not elements: a list that lost three entries adds one.
            if (repairedMembers) ++*repairedMembers;
        }
    }
    // A balance is never below zero.
    for (const auto& field : SaveData::Fields()) {
        // Runs after all members are read. A stored -5 coins becomes 0, not the default 100, which
        // is kept for a value of the wrong type.
        if (field.name != "m_CurrentCoins" && field.name != "m_CurrentDiamonds") continue;
        // std::get throws if the table ever lists a balance as something other than an int member.
        int& balance = out.*std::get<int SaveData::*>(field.member);
        if (balance >= 0) continue;
        Log::Errorf("VESK| Save.json balance {} is {}, below zero; read as 0", field.name, balance);
        balance = 0;
        if (repairedMembers) ++*repairedMembers;
    }
    return true;
}
