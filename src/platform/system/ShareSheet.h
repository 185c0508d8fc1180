#pragma once
// Handing a picture to the player outside the game. A desktop has no share sheet, so the desktop
// backend copies the file into "<pictures>/Tumbrix 2/" under a dated name, puts the text on the
// clipboard and shows it in the file manager (ShowItems on the session bus, else the folder
// through the opener program). The null backend (headless runs, tests) only records what it was given and writes nothing outside the game's folders.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace ShareSheet {
struct Request {
    std::string file;  // the picture to share (an existing file)
    std::string subject;
    std::string text;
};

struct Result {
    bool ok = false;
    std::filesystem::path folder;  // where the copy went (desktop)
    std::filesystem::path copy;    // the copy itself (desktop)
    std::string error;             // what failed, when !ok
    bool shownInFileManager = false;  // the file manager on the session bus showed the copy
};

Result Share(const Request& request);

// The player's pictures folder: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR in user-dirs.dirs under
// $XDG_CONFIG_HOME (or ~/.config), else ~/Pictures. Relative or empty values are ignored.
std::filesystem::path PicturesFolder();
// "Tumbrix 2 YYYY-MM-DD HH-MM-SS.png" for a local time.
std::string DatedFileName(std::time_t when);

void UseNullBackend();
// The desktop backend asks the file manager on $DBUS_SESSION_BUS_ADDRESS to show the copy.
void UseDesktopBackend();
// Another bus for that, or none (empty: the folder is always opened by the opener program).
void UseFileManagerBus(const std::string& address);
bool IsNullBackend();
// Every request handed to Share this run, in order.
const std::vector<Request>& Shared();
void ResetForTests();
}  // namespace ShareSheet
