#include "platform/storage/PlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"

namespace fs = std::filesystem;
// A std::map underneath: lookups and the whole read stay fast however many keys a file holds.
using Json = nlohmann::json;

namespace {
constexpr const char* kFileName = "prefs.json";
constexpr int kRetryFrames = 300;  // about five seconds at 60 frames per second

struct Store {
    Json values = Json::object();
    fs::path file;
    bool loaded = false;
    bool dirty = false;
    int retryWait = 0;
};
Store g;

// Reads one candidate file; false (with the reason) when it is missing, unreadable or not an object.
bool ReadObject(const fs::path& path, Json& out, std::string& why) {
    std::string bytes;
    if (!Storage::ReadWholeFile(path, bytes, &why)) return false;
    // The JSON reader takes a NUL byte for the end of its input; strict readers refuse the file.
    if (bytes.find('\0') != std::string::npos) {
        why = "not valid JSON (a NUL byte)";
        return false;
    }
    try {
        Json parsed = Json::parse(bytes, nullptr, false);
        if (parsed.is_discarded()) {
            why = "not valid JSON";
            return false;
        }
        if (!parsed.is_object()) {
            why = "not a JSON object";
            return false;
        }
        // Only numbers and strings are preference values; anything else is logged and dropped.
        int dropped = 0;
        for (auto it = parsed.begin(); it != parsed.end();) {
            if (it->is_number() || it->is_string()) {
                ++it;
                continue;
            }
            if (++dropped <= 5)
                Log::Errorf("VESK| PlayerPrefs: {}: key \"{}\" holds {} ({}), not a number or text; dropped",
                            path.filename().string(), it.key(), it->type_name(), it->dump().substr(0, 40));
            it = parsed.erase(it);
        }
        if (dropped > 5) Log::Errorf("VESK| PlayerPrefs: {} more keys of the wrong type dropped", dropped - 5);
        out = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

void EnsureLoaded() {
    if (!g.loaded) PlayerPrefs::Load();
}

Json* Find(std::string_view key) {
    EnsureLoaded();
    auto it = g.values.find(std::string(key));
    return it == g.values.end() ? nullptr : &it.value();
}

void Put(std::string_view key, Json value) {
    g.values[std::string(key)] = std::move(value);
    g.dirty = true;
}

// The float as the double with the same shortest text ("0.1", not 0.100000001490116), so the file
// reads naturally and the value comes back as the same float.
double AsStoredDouble(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = v;
    std::from_chars(buf, res.ptr, d);
    return d;
}
}  // namespace

fs::path PlayerPrefs::FilePath() { return g.loaded ? g.file : Storage::DataFolder() / kFileName; }

void PlayerPrefs::Load() {
    g.file = Storage::DataFolder() / kFileName;
    g.values = Json::object();
    g.loaded = true;
    g.dirty = false;
    g.retryWait = 0;

    fs::path backup = g.file;
    backup += ".bak";
    std::error_code ec;
    const bool mainExists = fs::exists(fs::symlink_status(g.file, ec));
    std::string why;
    if (mainExists) {
        if (ReadObject(g.file, g.values, why)) return;
        const fs::path aside = Storage::KeepCorruptFile(g.file);
        Log::Errorf("VESK| PlayerPrefs: {} is damaged ({}), kept as {}", g.file.string(), why,
                    aside.empty() ? std::string("(could not move)") : aside.filename().string());
    }
    if (!fs::exists(fs::symlink_status(backup, ec))) {
        if (mainExists) {
            Log::Error("VESK| PlayerPrefs: no backup, starting with empty preferences");
            g.dirty = true;  // a sound (empty) prefs.json goes back on disk at the next flush
        }
        return;
    }
    std::string bakWhy;
    if (ReadObject(backup, g.values, bakWhy)) {
        Log::Errorf("VESK| PlayerPrefs: restored preferences from {}", backup.filename().string());
        g.dirty = true;  // writes a sound prefs.json again at the next flush
        return;
    }
    g.values = Json::object();
    g.dirty = true;
    Log::Errorf("VESK| PlayerPrefs: backup {} is damaged too ({}), starting with empty preferences",
                backup.filename().string(), bakWhy);
}

void PlayerPrefs::ReloadForTests() {
    g = Store{};
    Load();
}

void PlayerPrefs::ResetForTests() { g = Store{}; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Json* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    if (v->is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(v->get<uint64_t>(), INT_MAX));
    return static_cast<int>(std::clamp<int64_t>(v->get<int64_t>(), INT_MIN, INT_MAX));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Json* v = Find(key);
    if (!v || !v->is_number_float()) return defaultValue;
    // A hand-edited value beyond float range saturates instead of overflowing the conversion.
    return static_cast<float>(std::clamp(v->get<double>(), -double(FLT_MAX), double(FLT_MAX)));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* v = Find(key);
    if (!v || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    const Json* v = Find(key);
    if (v && v->is_number_integer() && !v->is_number_unsigned() && v->get<int64_t>() == value) return;
    if (v && v->is_number_unsigned() && value >= 0 && v->get<uint64_t>() == static_cast<uint64_t>(value)) return;
    Put(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Errorf("VESK| PlayerPrefs: ignored non-finite float for key {}", key);
        return;
    }
    const double stored = AsStoredDouble(value);
    const Json* v = Find(key);
    if (v && v->is_number_float() && v->get<double>() == stored) return;
    Put(key, stored);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    const Json* v = Find(key);
    if (v && v->is_string() && v->get_ref<const std::string&>() == value) return;
    Put(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    if (g.values.erase(std::string(key)) > 0) g.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    if (g.values.empty()) return;
    g.values = Json::object();
    g.dirty = true;
}

bool PlayerPrefs::IsDirty() { return g.dirty; }

bool PlayerPrefs::Save() {
    EnsureLoaded();
    if (!g.dirty) return true;
    // Text that is not valid UTF-8 is written with replacement characters rather than failing.
    const std::string bytes = g.values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (!Storage::AtomicWriteFile(g.file, bytes, true, &error)) {
        Log::Errorf("VESK| PlayerPrefs: save failed: {}", error);
        return false;
    }
    g.dirty = false;
    g.retryWait = 0;
    return true;
}

bool PlayerPrefs::FlushIfDirty() {
    if (!g.dirty) return true;
    if (g.retryWait > 0) {
        --g.retryWait;
        return false;
    }
    if (Save()) return true;
    g.retryWait = kRetryFrames;
    return false;
}
