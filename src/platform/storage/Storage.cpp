/*
 * Picks the data and cache folders, each from its override if set, then an absolute XDG variable,
 * then a path under the home folder. Every request goes through EnsureFolder, so a folder deleted
 * during the run is created again when next asked for. The overrides are read on each call: a
 * setter affects later requests, not paths already handed out. LockFolder also prepares its folder
 * first, then passes the open descriptor to the caller.
 */
#include "platform/storage/Storage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace Storage {
namespace {
fs::path g_dataOverride;
fs::path g_cacheOverride;

fs::path HomeFolder() {
    // An unset or empty HOME falls through to the user database, then to the working directory.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return fs::current_path();
}

// An XDG variable counts only when set to an absolute path; otherwise the fallback applies.
fs::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(variable); v && *v == '/') return fs::path(v) / "tumbrix2";
    return HomeFolder() / fallbackUnderHome / "tumbrix2";
}

fs::path Resolve(const fs::path& overridePath, const char* variable, const char* fallback) {
    fs::path folder = overridePath.empty() ? XdgFolder(variable, fallback) : overridePath;
    // The result is not checked: the path is returned even when creation failed, and callers meet
    // the error on first use.
    EnsureFolder(folder);
    return folder;
}
}  // namespace

fs::path DataFolder() { return Resolve(g_dataOverride, "XDG_DATA_HOME", ".local/share"); }
fs::path CacheFolder() { return Resolve(g_cacheOverride, "XDG_CACHE_HOME", ".cache"); }
void SetDataFolder(const fs::path& folder) { g_dataOverride = folder; }
void SetCacheFolder(const fs::path& folder) { g_cacheOverride = folder; }

bool EnsureFolder(const fs::path& folder) {
    if (folder.empty()) return false;
    struct stat st {};
    if (stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        Log::Errorf("VESK| Storage: '{}' exists and is not a folder", folder.string());
        return false;
    }
    // Create each missing level, private to the user.
    fs::path partial;
    // For /a/b the steps are "/", "/a" and "/a/b". The root is skipped, and EEXIST is accepted
    // because upper levels usually exist already.
    for (const auto& part : folder) {
        partial /= part;
        if (partial == partial.root_path()) continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::Errorf("VESK| Storage: cannot create folder '{}': {}", partial.string(), std::strerror(errno));
            return false;
        }
    }
    // mkdir also reports EEXIST for a plain file, so the final path is checked again.
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        Log::Errorf("VESK| Storage: '{}' is not a folder", folder.string());
        return false;
    }
    return true;
}

FolderLock LockFolder(const fs::path& folder, int& fd, std::string& error) {
    fd = -1;
    if (!EnsureFolder(folder)) {
        error = "cannot use the data folder '" + folder.string() + "'";
        return FolderLock::Failed;
    }
    const fs::path file = folder / "tumbrix2.lock";
    // O_CLOEXEC keeps launched programs from inheriting the descriptor, which would hold the lock
    // after the game exits.
    const int f = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (f < 0) {
        error = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return FolderLock::Failed;
    }
    if (flock(f, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int e = errno;
        close(f);
        if (e == EWOULDBLOCK) return FolderLock::HeldElsewhere;
        error = "cannot lock '" + file.string() + "': " + std::strerror(e);
        return FolderLock::Failed;
    }
    // From here the caller owns the descriptor, and closing it gives up the lock.
    fd = f;
    return FolderLock::Locked;
}
}  // namespace Storage
