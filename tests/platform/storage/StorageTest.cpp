/*
 * Exercises the file layer on a real file system: where the folders lie, whole-file writes with a
 * backup, setting damaged files aside, clearing leftovers and locking a folder. Each test works in
 * its own StorageTestFolder, and the first one also redirects HOME and the XDG variables with
 * ScopedEnv. The folder overrides, the simulated crash and the quiet log are process-wide, so a
 * test that changes them switches them back itself.
 */
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageTestFolder.h"

namespace fs = std::filesystem;

namespace {
// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value removes the variable. The old text is copied before the change, because the
    // pointer from getenv may not stay valid after setenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // A variable that was not set before is removed again rather than left empty, since the two
    // can mean different things to a reader.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty when the variable was not set at the start.
    std::optional<std::string> old_;
};

// Gives only the permission bits. The struct starts zeroed, so a path that cannot be examined
// gives 0, which no test expects.
unsigned Mode(const fs::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return st.st_mode & 0777;
}
}  // namespace

TEST(StorageTest, FoldersFollowXdgAndOverrides) {
    StorageTestFolder tmp;
    const std::string home = (tmp.path() / "home").string();
    const std::string xdgData = (tmp.path() / "xdg-data").string();
    // Held for the whole test, so that no fallback path can reach the real home folder.
    ScopedEnv h("HOME", home.c_str());
    {
        ScopedEnv d("XDG_DATA_HOME", xdgData.c_str());
        // The XDG rules accept absolute paths only, so this value is passed over and the cache
        // falls back to .cache under HOME.
        ScopedEnv c("XDG_CACHE_HOME", "relative/is/ignored");
        EXPECT_EQ(Storage::DataFolder(), fs::path(xdgData) / "tumbrix2");
        EXPECT_EQ(Storage::CacheFolder(), fs::path(home) / ".cache" / "tumbrix2");
        EXPECT_TRUE(fs::is_directory(Storage::DataFolder()));
        // Asking for a folder also creates it, open to its owner alone. The check below shows that
        // this holds for a parent made on the way, too.
        EXPECT_EQ(Mode(Storage::DataFolder()), 0700u);
        EXPECT_EQ(Mode(fs::path(home) / ".cache"), 0700u);
    }
    {
        ScopedEnv d("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Storage::DataFolder(), fs::path(home) / ".local" / "share" / "tumbrix2");
        // An override is used as given, with no "tumbrix2" added, and goes before the environment.
        Storage::SetDataFolder(tmp.path() / "custom" / "data");
        Storage::SetCacheFolder(tmp.path() / "custom" / "cache");
        EXPECT_EQ(Storage::DataFolder(), tmp.path() / "custom" / "data");
        EXPECT_EQ(Storage::CacheFolder(), tmp.path() / "custom" / "cache");
        EXPECT_TRUE(fs::is_directory(tmp.path() / "custom" / "cache"));
        // An empty path takes the override away. Without this, later tests would be sent to a
        // folder that no longer exists.
        Storage::SetDataFolder({});
        Storage::SetCacheFolder({});
        EXPECT_EQ(Storage::DataFolder(), fs::path(home) / ".local" / "share" / "tumbrix2");
    }
}

TEST(StorageTest, FolderThatIsAFileIsReported) {
    StorageTestFolder tmp;
    Log::SetQuiet(true);
    Log::ClearRecent();
    std::ofstream(tmp.path() / "plain") << "x";
    EXPECT_FALSE(Storage::EnsureFolder(tmp.path() / "plain"));
    // A path below a plain file cannot be created, so this fails in a different place from the
    // check above.
    EXPECT_FALSE(Storage::EnsureFolder(tmp.path() / "plain" / "below"));
    EXPECT_TRUE(Log::Contains("VESK| Storage"));
    Log::SetQuiet(false);
}

TEST(StorageTest, AtomicWriteReplacesWholeFiles) {
    StorageTestFolder tmp;
    const fs::path file = tmp.path() / "deep" / "Save.json";
    std::string error;
    // The folder "deep" does not exist yet; the write has to create it.
    ASSERT_TRUE(Storage::AtomicWriteFile(file, "one", true, &error)) << error;
    EXPECT_FALSE(fs::exists(tmp.path() / "deep" / "Save.json.bak"));  // nothing to back up yet
    // Replaces "one" with "two" and leaves "one" in the backup. The next write asks for no backup,
    // so "two" is not kept anywhere.
    ASSERT_TRUE(Storage::AtomicWriteFile(file, "two", true, &error)) << error;
    ASSERT_TRUE(Storage::AtomicWriteFile(file, "three", false, &error)) << error;
    std::string text;
    ASSERT_TRUE(Storage::ReadWholeFile(file, text));
    EXPECT_EQ(text, "three");
    ASSERT_TRUE(Storage::ReadWholeFile(tmp.path() / "deep" / "Save.json.bak", text));
    EXPECT_EQ(text, "one");  // the write without backup left the last backup alone
    // Readable and writable by the owner only, as saved data is private.
    EXPECT_EQ(Mode(file), 0600u);

    Storage::SimulateCrashBeforeRenameForTests(true);
    // The write fails before its rename, so the file must still hold "three" and the caller must
    // get a reason in error.
    EXPECT_FALSE(Storage::AtomicWriteFile(file, "four", true, &error));
    Storage::SimulateCrashBeforeRenameForTests(false);
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(Storage::ReadWholeFile(file, text));
    EXPECT_EQ(text, "three");

    // A folder that cannot exist gives an error, not an exception.
    Log::SetQuiet(true);
    // Save.json is a plain file and so cannot serve as the parent folder.
    EXPECT_FALSE(Storage::AtomicWriteFile(file / "below", "x", true, &error));
    Log::SetQuiet(false);
    EXPECT_FALSE(Storage::ReadWholeFile(tmp.path() / "missing", text, &error));
    // The message has to name the path, so that a log line tells which file could not be read.
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(StorageTest, KeepCorruptFileNamesDoNotCollide) {
    StorageTestFolder tmp;
    const fs::path file = tmp.path() / "Save.json";
    std::vector<fs::path> names;
    for (int i = 0; i < 3; ++i) {
        std::ofstream(file) << i;
        // The file is moved, not copied, which frees its name for the next round. The first gets
        // the plain .corrupt name, and later ones get a suffix that must differ even within the
        // same second.
        names.push_back(Storage::KeepCorruptFile(file));
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(names[0].filename(), "Save.json.corrupt");
    EXPECT_EQ(names[1].filename().string().rfind("Save.json.corrupt-", 0), 0u);
    EXPECT_NE(names[1], names[2]);
    for (int i = 0; i < 3; ++i) {
        std::string text;
        ASSERT_TRUE(Storage::ReadWholeFile(names[i], text));
        // The contents 0, 1 and 2 show that no kept file was overwritten by a later one.
        EXPECT_EQ(text, std::to_string(i));
    }
    Log::SetQuiet(true);
    // With nothing to keep, the empty path tells the caller that no file was set aside.
    EXPECT_TRUE(Storage::KeepCorruptFile(tmp.path() / "absent").empty());
    Log::SetQuiet(false);
}

// Links planted where the game writes: under the old fixed temporary names and in place of the file
// itself. The game never writes through them, and the backup is never a link.
TEST(StorageTest, PlantedLinksAreNeverFollowed) {
    StorageTestFolder tmp;
    const fs::path outside = tmp.path() / "outside.txt";
    std::ofstream(outside) << "precious";
    const fs::path file = tmp.path() / "Save.json";
    for (const char* planted : {"Save.json.tmp", "Save.json.bak.tmp"})
        fs::create_symlink(outside, tmp.path() / planted);
    std::string error, text;
    // Two writes are needed: the first creates the file, and only the second makes a backup, which
    // brings the second planted name into play.
    ASSERT_TRUE(Storage::AtomicWriteFile(file, "one", true, &error)) << error;
    ASSERT_TRUE(Storage::AtomicWriteFile(file, "two", true, &error)) << error;
    ASSERT_TRUE(Storage::ReadWholeFile(outside, text));
    EXPECT_EQ(text, "precious");
    EXPECT_FALSE(fs::is_symlink(tmp.path() / "Save.json.bak"));
    ASSERT_TRUE(Storage::ReadWholeFile(tmp.path() / "Save.json.bak", text));
    EXPECT_EQ(text, "one");

    // The file itself replaced by a link: the next write puts a real file in its place and takes
    // no backup through the link.
    fs::remove(file);
    fs::create_symlink(outside, file);
    Log::SetQuiet(true);
    ASSERT_TRUE(Storage::AtomicWriteFile(file, "three", true, &error)) << error;
    Log::SetQuiet(false);
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_FALSE(fs::is_symlink(tmp.path() / "Save.json.bak"));
    ASSERT_TRUE(Storage::ReadWholeFile(tmp.path() / "Save.json.bak", text));
    // The backup still holds "one". "precious" here would mean that the backup had been read
    // through the link.
    EXPECT_EQ(text, "one");
    ASSERT_TRUE(Storage::ReadWholeFile(outside, text));
    EXPECT_EQ(text, "precious");

    // Only this process's leftovers pattern is cleared, and links go without their targets.
    fs::create_symlink(outside, tmp.path() / "prefs.json.tmp-99999-0");
    std::ofstream(tmp.path() / "Save.json.tmp-99999-1") << "torn";
    Storage::RemoveStaleTemporaryFiles(tmp.path());
    // symlink_status looks at the link itself. A plain exists() would follow it and report
    // outside.txt, which must still be there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp.path() / "prefs.json.tmp-99999-0")));
    EXPECT_FALSE(fs::exists(tmp.path() / "Save.json.tmp-99999-1"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(tmp.path() / "Save.json"));
}

// One running copy per data folder; the lock goes with the descriptor (and so with the process).
TEST(StorageTest, DataFolderLockIsExclusiveAndReleasedWithItsHolder) {
    StorageTestFolder tmp;
    int first = -1, second = -1;
    std::string error;
    ASSERT_EQ(Storage::LockFolder(tmp.path(), first, error), Storage::FolderLock::Locked) << error;
    // The second attempt comes from the same process and is still refused, so the lock belongs to
    // the open descriptor and not to the process as a whole.
    EXPECT_EQ(Storage::LockFolder(tmp.path(), second, error), Storage::FolderLock::HeldElsewhere);
    // A refused call leaves the descriptor at -1, so the caller has nothing to close.
    EXPECT_EQ(second, -1);
    // Closing the descriptor is the whole release; the lock can be taken again at once.
    close(first);
    ASSERT_EQ(Storage::LockFolder(tmp.path(), second, error), Storage::FolderLock::Locked) << error;
    close(second);
}

// Reports and screenshots: a device that takes no bytes is a failure, not a success.
TEST(StorageTest, WholeFileWriteReportsAFullDisk) {
    std::string error;
    // On Linux this device refuses every write with "no space left". The check is passed over
    // where the device does not exist.
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(Storage::WriteWholeFile("/dev/full", std::string(100000, 'x'), &error));
        EXPECT_NE(error.find("/dev/full"), std::string::npos);
    }
    StorageTestFolder tmp;
    ASSERT_TRUE(Storage::WriteWholeFile(tmp.path() / "r.json", "{}", &error)) << error;
}
