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

std::string Errno(std::string_view what, const fs::path& p) {
    return std::string(what) + " '" + p.string() + "': " + std::strerror(errno);
}

// Creates (or truncates) `path`, writes `bytes` and flushes them to disk.
bool WriteAndSync(const fs::path& path, std::string_view bytes, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Errno("cannot create", path);
        return false;
    }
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
// The backup replaces the older one by rename too, so there is always one whole backup.
bool MakeBackup(const fs::path& path, std::string& error) {
    fs::path bak = path;
    bak += ".bak";
    fs::path staging = path;
    staging += ".bak.tmp";
    unlink(staging.c_str());
    if (link(path.c_str(), staging.c_str()) != 0) {
        std::string bytes;
        if (!ReadWholeFile(path, bytes, &error) || !WriteAndSync(staging, bytes, error)) {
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
    fs::path temp = path;
    temp += ".tmp";
    if (!WriteAndSync(temp, bytes, why)) {
        unlink(temp.c_str());
        return fail();
    }
    struct stat st {};
    if (keepBackup && stat(path.c_str(), &st) == 0) {
        std::string bakError;
        // A missing backup does not stop the save itself: the write below is still atomic.
        if (!MakeBackup(path, bakError)) Log::Errorf("VESK| Storage: no backup of '{}': {}", path.string(), bakError);
    }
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

fs::path KeepCorruptFile(const fs::path& path) {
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
    if (rename(path.c_str(), target.c_str()) != 0) {
        Log::Errorf("VESK| Storage: cannot keep damaged file '{}' aside: {}", path.string(), std::strerror(errno));
        return {};
    }
    SyncFolder(path.parent_path());
    return target;
}
}  // namespace Storage
