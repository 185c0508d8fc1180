#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace fs = std::filesystem;

namespace Storage {
namespace {
bool g_crashBeforeRename = false;
Storage::WriteObserver g_writeObserver;

std::string Errno(std::string_view what, const fs::path& p) {
    return std::string(what) + " '" + p.string() + "': " + std::strerror(errno);
}

int g_tempCounter = 0;

// A temporary name of this process beside `path`: "<name>.tmp-<pid>-<n>". Two copies of the game
// (or a planted file) never share one.
fs::path TempName(const fs::path& path, const char* kind) {
    fs::path t = path;
    t += std::string(kind) + "-" + std::to_string(getpid()) + "-" + std::to_string(g_tempCounter++);
    return t;
}

// Creates a new temporary file beside `path`, never opening an existing name or following a link
// planted there. Returns the descriptor (and its name in `temp`), or -1 with the reason.
int CreateTemp(const fs::path& path, const char* kind, fs::path& temp, std::string& error) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = TempName(path, kind);
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = Errno("cannot create", temp);
    return -1;
}

// Writes `bytes` to the open file and flushes them to disk; closes it in every case.
bool WriteAndSync(int fd, const fs::path& path, std::string_view bytes, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Errno("cannot write", path);
            close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) {
        error = Errno("cannot flush", path);
        close(fd);
        return false;
    }
    if (close(fd) != 0) {
        error = Errno("cannot close", path);
        return false;
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Keeps the current file as "<name>.bak": a hard link when the file system allows it, else a copy.
// The backup replaces the older one by rename too, so there is always one whole backup. Only a
// real file is backed up: a link standing in its place is never followed.
bool MakeBackup(const fs::path& path, std::string& error) {
    fs::path bak = path;
    bak += ".bak";
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "'" + path.string() + "' is not a regular file; no backup taken from it";
        return false;
    }
    fs::path staging;
    bool staged = false;
    for (int attempt = 0; attempt < 16 && !staged; ++attempt) {
        staging = TempName(path, ".bak.tmp");
        // link() makes the new name for the file itself, never for what a link points to.
        if (link(path.c_str(), staging.c_str()) == 0) staged = true;
        else if (errno != EEXIST) break;
    }
    if (!staged) {
        std::string bytes;
        if (!ReadWholeFile(path, bytes, &error)) return false;
        const int fd = CreateTemp(path, ".bak.tmp", staging, error);
        if (fd < 0) return false;
        if (!WriteAndSync(fd, staging, bytes, error)) {
            unlink(staging.c_str());
            return false;
        }
    }
    if (rename(staging.c_str(), bak.c_str()) != 0) {
        error = Errno("cannot rename backup to", bak);
        unlink(staging.c_str());
        return false;
    }
    return true;
}
}  // namespace

void SimulateCrashBeforeRenameForTests(bool on) { g_crashBeforeRename = on; }
void ObserveWritesForTests(WriteObserver observer) { g_writeObserver = std::move(observer); }

bool AtomicWriteFile(const fs::path& path, std::string_view bytes, bool keepBackup, std::string* error) {
    std::string why;
    const auto fail = [&]() {
        if (error) *error = why;
        return false;
    };
    const fs::path folder = path.parent_path();
    if (!folder.empty() && !EnsureFolder(folder)) {
        why = "no folder for '" + path.string() + "'";
        return fail();
    }
    fs::path temp;
    const int fd = CreateTemp(path, ".tmp", temp, why);
    if (fd < 0) return fail();
    if (!WriteAndSync(fd, temp, bytes, why)) {
        unlink(temp.c_str());
        return fail();
    }
    struct stat st {};
    if (keepBackup && stat(path.c_str(), &st) == 0) {
        std::string bakError;
        // A missing backup does not stop the save itself: the write below is still atomic.
        if (!MakeBackup(path, bakError)) Log::Errorf("VESK| Storage: no backup of '{}': {}", path.string(), bakError);
    }
    if (g_writeObserver) g_writeObserver(path, bytes);
    if (g_crashBeforeRename) {
        why = "stopped before rename (test)";
        return fail();
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        why = Errno("cannot rename onto", path);
        unlink(temp.c_str());
        return fail();
    }
    SyncFolder(folder);
    return true;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string* error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = Errno("cannot open", path);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        if (error) *error = "'" + path.string() + "' is a folder, not a file";
        close(fd);
        return false;
    }
    std::string data;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = Errno("cannot read", path);
            close(fd);
            return false;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    bytes = std::move(data);
    return true;
}

namespace {
// "<name>.corrupt", or "<name>.corrupt-YYYYMMDD-HHMMSS[-n]" when that name is taken.
fs::path FreeCorruptName(const fs::path& path) {
    fs::path target = path;
    target += ".corrupt";
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0) {
        const std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
        fs::path base = path;
        base += std::string(".corrupt") + stamp;
        target = base;
        for (int n = 2; lstat(target.c_str(), &st) == 0; ++n) {
            target = base;
            target += "-" + std::to_string(n);
        }
    }
    return target;
}
}  // namespace

fs::path KeepCorruptFile(const fs::path& path) {
    const fs::path target = FreeCorruptName(path);
    if (rename(path.c_str(), target.c_str()) != 0) {
        Log::Errorf("VESK| Storage: cannot keep damaged file '{}' aside: {}", path.string(), std::strerror(errno));
        return {};
    }
    SyncFolder(path.parent_path());
    return target;
}
fs::path KeepCopyAside(const fs::path& path, std::string_view bytes) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path target = FreeCorruptName(path);
        const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            Log::Errorf("VESK| Storage: cannot keep a copy of '{}': {}", path.string(), std::strerror(errno));
            return {};
        }
        std::string why;
        if (!WriteAndSync(fd, target, bytes, why)) {
            unlink(target.c_str());
            Log::Errorf("VESK| Storage: cannot keep a copy of '{}': {}", path.string(), why);
            return {};
        }
        SyncFolder(path.parent_path());
        return target;
    }
    return {};
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes, std::string* error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::string why;
    if (fd < 0) {
        why = Errno("cannot create", path);
    } else {
        size_t done = 0;
        while (done < bytes.size() && why.empty()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) why = Errno("cannot write", path);
            else done += static_cast<size_t>(n);
        }
        // A full disk may only show when the data leaves the cache.
        if (why.empty() && fsync(fd) != 0 && errno != EINVAL && errno != EROFS) why = Errno("cannot flush", path);
        if (close(fd) != 0 && why.empty()) why = Errno("cannot close", path);
    }
    if (why.empty()) return true;
    if (error) *error = why;
    return false;
}

void RemoveStaleTemporaryFiles(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(".tmp-") == std::string::npos) continue;
        // unlink removes a link itself, never what it points to.
        unlink(it->path().c_str());
    }
}
}  // namespace Storage
