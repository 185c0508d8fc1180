/*
 * Runs the preference store against real files in a throwaway folder and checks what survives a
 * restart, what marks the store dirty and what happens to a damaged prefs.json. A test either sets
 * values, saves and calls ReloadForTests to read the disk again, or plants raw bytes with
 * WriteText and reloads. The store, the data folder override, the log and the simulated crash are
 * shared by the whole process, so the fixture prepares them before a test and puts them back after
 * it. Tests that count log lines clear the log first.
 */
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageTestFolder.h"

namespace fs = std::filesystem;

namespace {
// The temporary stream closes at the end of the statement, so the bytes are on file before the
// next call reads them. Binary mode keeps them exactly as given.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
// The result of the read is dropped, so a failed read shows only in the comparison the caller
// makes.
std::string ReadText(const fs::path& p) {
    std::string s;
    Storage::ReadWholeFile(p, s);
    return s;
}
// Adds one for each recent log line that contains the needle, however often it occurs within that
// line.
int CountLog(std::string_view needle) {
    int n = 0;
    for (const auto& l : Log::Recent()) n += l.find(needle) != std::string::npos;
    return n;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The folder must be set before the reload, because the reload reads prefs.json from whatever
    // data folder is current.
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearRecent();
        Storage::SetDataFolder(folder.path());
        PlayerPrefs::ReloadForTests();
    }
    // The simulated crash is switched off here as well as in its test, since a failed ASSERT
    // leaves the test early and would let the next test's saves fail. The folder member still
    // exists at this point; it is removed when the fixture is destroyed, after TearDown.
    void TearDown() override {
        Storage::SimulateCrashBeforeRenameForTests(false);
        PlayerPrefs::ResetForTests();
        Storage::SetDataFolder({});
        Log::SetQuiet(false);
    }
    // The suffix goes after the full name: ".bak" gives prefs.json.bak, and no suffix gives the
    // store's own file.
    fs::path File(const char* suffix = "") const { return folder.path() / (std::string("prefs.json") + suffix); }
    StorageTestFolder folder;
};
}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestartWithTheirTypes) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "ERROR"), "ERROR");
    PlayerPrefs::SetInt("TermsAccepted", 1);
    PlayerPrefs::SetInt("negative", -7);
    // 0.1f has no exact binary form; widened to double it prints as 0.10000000149011612. The text
    // checks below rely on this value.
    PlayerPrefs::SetFloat("conf_interstitialCoolDown", 0.1f);
    PlayerPrefs::SetFloat("whole", 2.0f);
    PlayerPrefs::SetString("MissionsTempTime", "12/24/2026 10:00:00");
    PlayerPrefs::SetString("unicode", "K\xC3\xA4mpfer ^1^0");
    ASSERT_TRUE(PlayerPrefs::Save());

    // Drops the values held in memory, so the reads below can only be answered from the file.
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("TermsAccepted"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("negative"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("conf_interstitialCoolDown"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("MissionsTempTime"), "12/24/2026 10:00:00");
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "K\xC3\xA4mpfer ^1^0");
    // Reads are typed: a key of another type gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
    // An integer is not converted either: the stored 1 does not come back as 1.0f.
    EXPECT_EQ(PlayerPrefs::GetFloat("TermsAccepted", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("TermsAccepted", "x"), "x");

    // One JSON object, ints as integers, floats as short decimals.
    const auto json = nlohmann::json::parse(ReadText(File()));
    // Stops here if the root is no object, because operator[] on a const json needs an object that
    // holds the key.
    ASSERT_TRUE(json.is_object());
    EXPECT_TRUE(json["TermsAccepted"].is_number_integer());
    // 2.0f has to be written with its fraction. As a plain 2 it would load as an integer, and
    // GetFloat would then give the default.
    EXPECT_TRUE(json["whole"].is_number_float());
    EXPECT_NE(ReadText(File()).find("0.1"), std::string::npos);
    // The short text must still read back as the same float, which the exact comparison after the
    // reload has shown.
    EXPECT_EQ(ReadText(File()).find("0.100000001"), std::string::npos);

    PlayerPrefs::DeleteKey("negative");
    EXPECT_FALSE(PlayerPrefs::HasKey("negative"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("TermsAccepted"));
    // The deletion reaches the disk only with this save; without it the reload would bring
    // "unicode" back.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("unicode"));
}

TEST_F(PlayerPrefsTest, OnlyARealChangeMarksDirty) {
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "abc");
    ASSERT_TRUE(PlayerPrefs::Save());

    // The changes are plain function pointers, which works because the lambdas capture nothing;
    // they act on the shared store alone.
    struct Case { const char* what; void (*change)(); bool dirty; };
    const Case cases[] = {
        {"same int", [] { PlayerPrefs::SetInt("i", 3); }, false},
        {"same float", [] { PlayerPrefs::SetFloat("f", 1.5f); }, false},
        {"same string", [] { PlayerPrefs::SetString("s", "abc"); }, false},
        {"delete missing key", [] { PlayerPrefs::DeleteKey("nope"); }, false},
        {"reads", [] { (void)PlayerPrefs::GetInt("i"); (void)PlayerPrefs::HasKey("x"); }, false},
        {"new int", [] { PlayerPrefs::SetInt("i", 4); }, true},
        {"new float", [] { PlayerPrefs::SetFloat("f", 1.25f); }, true},
        {"new string", [] { PlayerPrefs::SetString("s", "abd"); }, true},
        {"int over a float of the same value", [] { PlayerPrefs::SetInt("f", 1); PlayerPrefs::SetFloat("f", 1.0f); }, true},
        {"new key", [] { PlayerPrefs::SetString("t", ""); }, true},
        {"delete key", [] { PlayerPrefs::DeleteKey("i"); }, true},
        {"delete all", [] { PlayerPrefs::DeleteAll(); }, true},
    };
    for (const auto& c : cases) {
        // Start every case from the same saved state.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("i", 3);
        PlayerPrefs::SetFloat("f", 1.5f);
        PlayerPrefs::SetString("s", "abc");
        // Clears the dirty mark left by the setup calls, so the mark seen after change() comes
        // from that change.
        PlayerPrefs::Save();
        ASSERT_FALSE(PlayerPrefs::IsDirty());
        c.change();
        EXPECT_EQ(PlayerPrefs::IsDirty(), c.dirty) << c.what;
    }
    // The end-of-frame flush writes and clears the mark.
    PlayerPrefs::SetInt("i", 99);
    // True means that a write took place and succeeded; the reload below confirms that 99 is in
    // the file.
    EXPECT_TRUE(PlayerPrefs::FlushIfDirty());
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 99);
    // DeleteAll of an empty store changes nothing.
    PlayerPrefs::DeleteAll();
    // The first DeleteAll removed real keys and so marked the store dirty. Saving clears that
    // mark, leaving the second DeleteAll to run on an empty, clean store.
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::IsDirty());
}

// The first save finds no earlier file. The second moves the old content to the backup, so
// prefs.json holds v = 2 and prefs.json.bak holds v = 1, with no temporary file left behind.
TEST_F(PlayerPrefsTest, PreviousFileIsKeptAsBackup) {
    PlayerPrefs::SetInt("v", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("v", 2);
    PlayerPrefs::Save();
    EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["v"], 2);
    EXPECT_EQ(nlohmann::json::parse(ReadText(File(".bak")))["v"], 1);
    EXPECT_FALSE(fs::exists(File(".tmp")));
}

// For each kind of damage the load moves the bad file to .corrupt, reads the backup instead and
// marks the store dirty, so that the recovered values are written to prefs.json again.
TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndTheBackupUsed) {
    const char* garbage[] = {"", "{\"a\":", "[1,2]", "null", "\xff\xfe\x00garbage", "{\"s\":\"\xc3\x28\"}"};
    for (const char* g : garbage) {
        // The folder is emptied for each case because a .corrupt file left from the case before
        // would make the next one take a timestamped name.
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        WriteText(File(), g);
        WriteText(File(".bak"), R"({"coins": 5, "name": "bak"})");
        Log::ClearRecent();
        PlayerPrefs::ReloadForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5) << g;
        // The damaged bytes are kept unchanged, so they can still be looked at or repaired by
        // hand.
        EXPECT_EQ(ReadText(File(".corrupt")), g);
        EXPECT_TRUE(Log::Contains("VESK| PlayerPrefs")) << g;
        // The next flush writes a sound file again.
        EXPECT_TRUE(PlayerPrefs::IsDirty());
        EXPECT_TRUE(PlayerPrefs::FlushIfDirty());
        // "bak" occurs only in the backup, so finding it in prefs.json shows that the recovered
        // values were written, not an empty store.
        EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["name"], "bak");
    }
}

// With nothing readable the store starts without keys, yet it must stay usable: a new value can be
// set, saved and loaded again.
TEST_F(PlayerPrefsTest, BothFilesDamagedStartsEmpty) {
    WriteText(File(), "not json");
    WriteText(File(".bak"), "neither");
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_TRUE(fs::exists(File(".corrupt")));
    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

// Each reload moves the damaged file away, so the next WriteText creates a new one. The first
// takes the plain .corrupt name, and the later two must not overwrite it or each other.
TEST_F(PlayerPrefsTest, SecondDamagedFileGetsATimestampedName) {
    WriteText(File(), "first");
    PlayerPrefs::ReloadForTests();
    WriteText(File(), "second");
    PlayerPrefs::ReloadForTests();
    WriteText(File(), "third");  // same second: a counter keeps the names apart
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(ReadText(File(".corrupt")), "first");
    std::vector<std::string> stamped;
    for (const auto& e : fs::directory_iterator(folder.path())) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 tests for a prefix. The dash at its end leaves out the plain
        // .corrupt file.
        if (name.rfind("prefs.json.corrupt-", 0) == 0) stamped.push_back(ReadText(e.path()));
    }
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(stamped.begin(), stamped.end());
    EXPECT_EQ(stamped, (std::vector<std::string>{"second", "third"}));
}

// Out-of-range numbers go to the nearest limit instead of wrapping or being dropped. 1e300 fits a
// double but not a float, and 99999999999 is above INT_MAX (2147483647). The last value is 2^64 -
// 1, which would turn into -1 if it were cut down to a signed integer.
TEST_F(PlayerPrefsTest, HandEditedValuesOutOfRangeSaturate) {
    WriteText(File(), R"({"big": 1e300, "huge": 99999999999, "small": -99999999999, "u": 18446744073709551615})");
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetFloat("big"), FLT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("huge"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("small"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("u"), INT_MAX);
}

// A missing prefs.json is treated like a damaged one as far as the fallback goes: the backup
// supplies the values.
TEST_F(PlayerPrefsTest, MissingFileWithBackupUsesTheBackup) {
    WriteText(File(".bak"), R"({"k": "v"})");
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
}

TEST_F(PlayerPrefsTest, InterruptedWriteLeavesTheOldFile) {
    PlayerPrefs::SetInt("coins", 100);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadText(File());

    // From here on a write stops before its rename, so the new content never takes the place of
    // prefs.json.
    Storage::SimulateCrashBeforeRenameForTests(true);
    PlayerPrefs::SetInt("coins", 200);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The mark must outlast the failed save, or 200 would stay in memory without another attempt
    // to write it.
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    EXPECT_EQ(ReadText(File()), before);
    // Failing end-of-frame flushes back off instead of logging every frame.
    Log::ClearRecent();
    // A hundred calls stand for a hundred frames, and only one of them may report a failed save.
    for (int i = 0; i < 100; ++i) PlayerPrefs::FlushIfDirty();
    EXPECT_EQ(CountLog("save failed"), 1);

    Storage::SimulateCrashBeforeRenameForTests(false);
    // Memory still holds 200; the reload discards it and reads the 100 from the last completed
    // save.
    PlayerPrefs::ReloadForTests();  // the "restart" after the crash
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
}

// JSON has no NaN or infinity, and the library writes them as null, which the store drops on
// loading. Refusing them at the setter keeps the old value (1.0 here) and creates no new key.
TEST_F(PlayerPrefsTest, NonFiniteFloatIsRefused) {
    PlayerPrefs::SetFloat("f", 1.0f);
    PlayerPrefs::SetFloat("f", NAN);
    PlayerPrefs::SetFloat("g", INFINITY);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("g"));
    EXPECT_TRUE(PlayerPrefs::Save());
}

// The store reads strictly: whatever does not parse as one JSON object (with nothing after it but
// whitespace) is kept aside as damaged, and a sound prefs.json is back on disk at the first flush.
TEST_F(PlayerPrefsTest, OnlyOneStrictJsonObjectIsTakenAsGood) {
    struct Case {
        const char* what;
        // A std::string with an explicit length, because one case holds a NUL: 19 characters of
        // JSON plus the NUL make 20 bytes, where a C string would end at the closing brace and
        // look valid.
        std::string bytes;
    } damaged[] = {
        {"NUL after the object", std::string("{\"TermsAccepted\":1}\0", 20)},
        {"truncated", "{\"TermsAccepted\":1,\"Na"},
        {"random bytes", "\x93\x11\xfa\x02\xee\x7f{\x80"},
        {"an array", "[{\"TermsAccepted\":1}]"},
        {"a bare number", "1"},
        {"nested garbage", "{\"a\":{\"b\":[1,2,{\"c\":}]}}"},
        {"invalid UTF-8", "{\"name\":\"\xed\xa0\x80\"}"},
        {"a second object after the first", "{\"a\":1}{\"b\":2}"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        WriteText(File(), c.bytes);
        PlayerPrefs::ReloadForTests();
        // Several cases contain a readable TermsAccepted before the damage. No part of a bad file
        // may be used, and there is no backup here, so the key must be absent.
        EXPECT_FALSE(PlayerPrefs::HasKey("TermsAccepted"));
        EXPECT_EQ(ReadText(File(".corrupt")), c.bytes);
        // No value was set, so this flush writes only because the damaged load marked the store
        // dirty. The empty store is written as an object.
        EXPECT_TRUE(PlayerPrefs::FlushIfDirty());
        EXPECT_TRUE(nlohmann::json::parse(ReadText(File())).is_object()) << "a valid store on disk";
    }

    // A byte-order mark is fine; values of the wrong type go, the good keys stay.
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    WriteText(File(), "\xEF\xBB\xBF{\"TermsAccepted\":1,\"flag\":true,\"list\":[1],\"name\":\"x\",\"none\":null}");
    Log::ClearRecent();
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(fs::exists(File(".corrupt")));
    EXPECT_EQ(PlayerPrefs::GetInt("TermsAccepted"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("flag"));
    EXPECT_FALSE(PlayerPrefs::HasKey("list"));
    // One line for each dropped value: flag, list and none.
    EXPECT_EQ(CountLog("not a number or text"), 3);
}
