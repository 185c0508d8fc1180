/*
 * Copies a picture out to the player's pictures folder and points the player to it. Share works
 * through a fixed order: record the request, check that the picture exists, then either stop at
 * the null backend or copy the file, put the text on the clipboard and show the result. The
 * backend flag, the bus address and the list of requests are globals shared by all the functions,
 * so a backend choice holds for every later Share until it is changed or reset.
 */
#include "platform/system/ShareSheet.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"
#include "platform/system/Device.h"
#include "platform/system/FileManagerBus.h"

namespace ShareSheet {
namespace {
// Starts true, so nothing is copied or opened until UseDesktopBackend is called.
bool g_null = true;
std::vector<Request> g_shared;
std::string g_fileManagerBus;  // the session bus asked to show the copy (empty: none)

// An unset or empty HOME falls back to /tmp, so the callers get a non-empty base path.
std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::path("/tmp");
}

// XDG_PICTURES_DIR="$HOME/Pictures" in a user-dirs.dirs file; empty when absent or not absolute.
std::filesystem::path FromUserDirs(const std::filesystem::path& file) {
    // A file that cannot be opened makes the first getline fail, which ends in the same empty
    // result as a file without the key.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // Only a leading $HOME is expanded: with HOME=/home/me, "$HOME/Pics" becomes
        // "/home/me/Pics". Five is the length of "$HOME".
        if (v.rfind("$HOME", 0) == 0) v = Home().string() + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return {};
}
}  // namespace

std::filesystem::path PicturesFolder() {
    if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && dir[0] == '/') return dir;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path configDir =
        config && config[0] == '/' ? std::filesystem::path(config) : Home() / ".config";
    if (auto p = FromUserDirs(configDir / "user-dirs.dirs"); !p.empty()) return p;
    return Home() / "Pictures";
}

std::string DatedFileName(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    return fmt::format("Tumbrix 2 {:04}-{:02}-{:02} {:02}-{:02}-{:02}.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                       t.tm_hour, t.tm_min, t.tm_sec);
}

Result Share(const Request& request) {
    // Recorded before the checks, so Shared() also lists requests that then fail.
    g_shared.push_back(request);
    Result r;
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(request.file, ec)) {
        r.error = "the picture is missing";
        return r;
    }
    if (g_null) {
        Log::Debugf("VESK| Share (null backend): {} '{}'", request.file, request.subject);
        r.ok = true;
        return r;
    }
    r.folder = PicturesFolder() / "Tumbrix 2";
    if (!Storage::EnsureFolder(r.folder)) {
        r.error = "cannot create " + r.folder.string();
        return r;
    }
    // Named by the time of sharing, not by the age of the picture.
    r.copy = r.folder / DatedFileName(std::time(nullptr));
    std::string bytes, error;
    if (!Storage::ReadWholeFile(request.file, bytes, &error) ||
        !Storage::AtomicWriteFile(r.copy, bytes, false, &error)) {
        r.error = "cannot save the picture: " + error;
        return r;
    }
    // A clipboard failure is only logged, because the picture is already saved by now. Without SDL
    // video the clipboard is skipped.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(request.text.c_str()) != 0)
        Log::Errorf("VESK| Share: the text could not go on the clipboard: {}", SDL_GetError());
    // The file manager shows the copy selected in its folder; without one the folder is opened.
    // Not finding a file manager still leaves the picture saved: the message names the folder.
    r.shownInFileManager = !g_fileManagerBus.empty() && FileManagerBus::ShowItems(r.copy.string(), g_fileManagerBus);
    if (!r.shownInFileManager) Device::OpenFolder(r.folder.string());
    r.ok = true;
    return r;
}

void UseNullBackend() { g_null = true; }
void UseDesktopBackend() {
    g_null = false;
    // The address is read and copied here, so a later change of the environment has no effect
    // until this is called again.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    g_fileManagerBus = bus ? bus : "";
}
void UseFileManagerBus(const std::string& address) { g_fileManagerBus = address; }
bool IsNullBackend() { return g_null; }
const std::vector<Request>& Shared() { return g_shared; }
void ResetForTests() {
    g_shared.clear();
    g_fileManagerBus.clear();
    g_null = true;
}
}  // namespace ShareSheet
