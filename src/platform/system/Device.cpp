/*
 * Keeps what is known about the machine in one shared state and hands addresses and folders to an
 * external opener program. OpenURL and OpenFolder follow the same path: collect finished
 * launchers, check the target, record it, and start the opener unless the null backend is on. The
 * pid of a started launcher stays in the shared list until ReapFinishedChildren collects it, so
 * that method has to be called now and then, or finished launchers stay behind as zombies.
 */
#include "platform/system/Device.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>

#include <fmt/format.h>

#include "platform/core/Log.h"

#ifndef TUMBRIX_VERSION
// Fallback for a build that defines no version.
#define TUMBRIX_VERSION "0.0.0"
#endif

extern char** environ;

namespace {
// The opened and folders lists hold only targets that passed the checks; children holds the pids
// still to be waited for.
struct DeviceState {
    int memoryMB = -1;  // -1: not measured yet
    int width = 0, height = 0;
    float dpi = 96.0f;
    bool null = false;
    std::vector<std::string> opened;
    std::vector<std::string> folders;
    std::vector<pid_t> children;
    std::string browser = "xdg-open";
    std::filesystem::path localPages;  // file:// pages are opened only from here
};
DeviceState g;

int MeasureMemoryMB() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) {
        Log::Errorf("VESK| Device: cannot read the memory size: {}", std::strerror(errno));
        return 0;
    }
    // totalram counts blocks of mem_unit bytes. The cast comes first so that the product is
    // computed in 64 bits.
    const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
    return static_cast<int>(bytes / (1024ull * 1024ull));
}

// Only `s` is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

int Device::SystemMemoryMB() {
    // Measured once and kept. A failed measurement is kept too, as 0, because only a negative
    // value triggers a new one.
    if (g.memoryMB < 0) g.memoryMB = MeasureMemoryMB();
    return g.memoryMB;
}
void Device::SetSystemMemoryMB(int megabytes) { g.memoryMB = megabytes < 0 ? -1 : megabytes; }

int Device::ScreenWidth() { return g.width; }
int Device::ScreenHeight() { return g.height; }
void Device::SetScreenSize(int width, int height) {
    g.width = width;
    g.height = height;
}
float Device::Dpi() { return g.dpi; }
void Device::SetDpi(float dpi) { g.dpi = dpi; }

std::string Device::AppVersion() { return TUMBRIX_VERSION; }

bool Device::IsWebAddress(std::string_view url) {
    if (url.size() > 4096) return false;
    size_t rest;
    // `rest` is the index of the first character after the scheme, where the host must start.
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // A host must follow; no spaces or control characters anywhere (they could split arguments
    // in a launcher script), and nothing that xdg-open would take for an option.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    // Read as unsigned, so bytes above 0x7F are not negative and UTF-8 text is not mistaken for
    // control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

namespace {
// The slash counts as unreserved here so that LocalPageURL keeps the path separators as they are.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

// The file a file:// address names, or empty when it is not one: the percent escapes decoded,
// no control characters, absolute.
std::filesystem::path FilePathOf(std::string_view url) {
    if (url.size() > 4096 || !StartsWithNoCase(url, "file://")) return {};
    std::string path;
    for (size_t i = 7; i < url.size(); ++i) {
        char c = url[i];
        // A percent sign without two hex digits after it is kept as an ordinary character.
        if (c == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
            c = static_cast<char>(std::stoi(std::string(url.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        }
        // Tested after decoding, so an escaped control character such as %0A or %00 is refused as
        // well.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
        path.push_back(c);
    }
    if (path.empty() || path[0] != '/') return {};
    return path;
}
}  // namespace

void Device::SetLocalPagesFolder(const std::string& folder) {
    std::error_code ec;
    // Stored in resolved form because IsLocalPage compares it with a resolved path. If resolving
    // fails the path is empty, which turns local pages off.
    g.localPages = folder.empty() ? std::filesystem::path() : std::filesystem::weakly_canonical(folder, ec);
}

bool Device::IsLocalPage(std::string_view url) {
    if (g.localPages.empty()) return false;
    std::filesystem::path p = FilePathOf(url);
    if (p.empty()) return false;
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(p, ec);
    if (ec || !std::filesystem::is_regular_file(real, ec)) return false;
    // Inside the folder after links and ".." are resolved.
    auto [folderEnd, pathAt] = std::mismatch(g.localPages.begin(), g.localPages.end(), real.begin(), real.end());
    // True when every component of the folder was matched. Comparing components rather than
    // characters keeps /data/pages2 from passing as inside /data/pages.
    return folderEnd == g.localPages.end();
}

std::string Device::LocalPageURL(const std::string& path) {
    std::error_code ec;
    std::string abs = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) return {};
    std::string url = "file://";
    for (unsigned char c : abs) {
        if (Unreserved(c)) url.push_back(static_cast<char>(c));
        else url += fmt::format("%{:02X}", c);
    }
    return url;
}

bool Device::OpenURL(const std::string& url) {
    ReapFinishedChildren();
    if (!IsWebAddress(url) && !IsLocalPage(url)) {
        Log::Errorf("VESK| OpenURL: not a web address or one of the game's pages, ignored: '{}'", url.substr(0, 200));
        return false;
    }
    // Recorded before the start, so an address stays listed even if the opener then fails to run.
    g.opened.push_back(url);
    if (g.null) {
        Log::Debugf("VESK| OpenURL (null backend): {}", url);
        return true;
    }
    if (!SpawnOpener(url)) return false;
    Log::Debugf("VESK| OpenURL: {}", url);
    return true;
}

bool Device::OpenFolder(const std::string& folder) {
    ReapFinishedChildren();
    std::error_code ec;
    // The leading slash also keeps the opener from reading the argument as an option.
    if (folder.empty() || folder[0] != '/' || !std::filesystem::is_directory(folder, ec)) {
        Log::Errorf("VESK| OpenFolder: not an existing folder, ignored: '{}'", folder.substr(0, 200));
        return false;
    }
    g.folders.push_back(folder);
    if (g.null) {
        Log::Debugf("VESK| OpenFolder (null backend): {}", folder);
        return true;
    }
    if (!SpawnOpener(folder)) return false;
    Log::Debugf("VESK| OpenFolder: {}", folder);
    return true;
}

// Starts the opener program on one argument (an address or a folder), never through a shell.
bool Device::SpawnOpener(const std::string& target) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The launcher reads nothing from the game's terminal, starts in its own process group (so
    // Ctrl+C on the game does not close the browser) with default signal handling.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGCHLD);
    // Blocked and ignored signals both carry over into a new program, so the mask is emptied and
    // the listed signals are reset.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    // Each attribute set above takes effect only with its flag here. Process group 0 means a new
    // group named after the child's own pid.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    // argv needs writable strings, so both are copied into locals that outlive the spawn call.
    std::string program = g.browser;
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number directly, which is why the
    // message uses rc and not errno.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        Log::Errorf("VESK| OpenURL: cannot start {}: {}", program, std::strerror(rc));
        return false;
    }
    g.children.push_back(pid);
    return true;
}

void Device::ReapFinishedChildren() {
    // Only our own launchers, each by its pid, so no other child's exit status is taken.
    for (size_t i = 0; i < g.children.size();) {
        // The index moves on only past a child that is kept; erasing one shifts the next pid into
        // the same slot.
        int status = 0;
        const pid_t r = waitpid(g.children[i], &status, WNOHANG);
        // With WNOHANG, 0 means still running. An interrupted call proves nothing, so that pid is
        // kept for the next round.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        // Finished, or already collected elsewhere (ECHILD): forget it.
        g.children.erase(g.children.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int Device::PendingChildren() { return static_cast<int>(g.children.size()); }

// Clears the two records, so each switch starts a fresh list. The opener program, the pages folder
// and the pending launchers are left alone.
void Device::UseNullBackend() {
    g.null = true;
    g.memoryMB = 4096;
    g.width = 1280;
    g.height = 720;
    g.dpi = 96.0f;
    g.opened.clear();
    g.folders.clear();
}

// Screen size and dpi keep their last values until the setters are called; only the memory size is
// measured afresh, on the next read.
void Device::UseRealBackend() {
    g.null = false;
    g.memoryMB = -1;
}

bool Device::IsNullBackend() { return g.null; }
const std::vector<std::string>& Device::OpenedURLs() { return g.opened; }
const std::vector<std::string>& Device::OpenedFolders() { return g.folders; }
// An empty command restores the default opener.
void Device::SetBrowserCommandForTests(std::string command) { g.browser = command.empty() ? "xdg-open" : std::move(command); }
