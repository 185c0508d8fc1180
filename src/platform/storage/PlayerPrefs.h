#pragma once
// The persistent key-value preference store (ints, floats, strings), kept as one JSON object in
// "prefs.json" in the data folder. Changes stay in memory until a save: the game flushes at the
// end of a frame that changed something, and saves on pause and quit.
#include <filesystem>
#include <string>
#include <string_view>

class PlayerPrefs {
public:
    // A read of a missing key, or of a key holding another type, gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store now if anything changed since the last write. False when the write failed
    // (logged; the changes stay pending).
    static bool Save();
    // The end-of-frame flush: like Save, but after a failed write it waits a few seconds' worth of
    // frames before trying again, so a full disk does not flood the log.
    static bool FlushIfDirty();
    static bool IsDirty();

    // Reads the store from the data folder (done on first use). A damaged file is kept aside as
    // "prefs.json.corrupt" and the backup "prefs.json.bak" is used, else the store starts empty.
    static void Load();
    // Forgets the in-memory state and reads again from the current data folder, as after a restart.
    static void ReloadForTests();
    // Forgets the in-memory state without reading; the next use loads from the data folder.
    static void ResetForTests();
    static std::filesystem::path FilePath();
};
