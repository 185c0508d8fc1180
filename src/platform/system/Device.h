#pragma once
// What the game asks about the machine: memory, screen, rotation setting, its own version, and
// opening a web page in the system browser.
#include <string>
#include <string_view>
#include <vector>

class Device {
public:
    // Total system memory in megabytes (from sysinfo), unless set.
    static int SystemMemoryMB();
    static void SetSystemMemoryMB(int megabytes);  // a negative value measures again

    // Set by the render layer from the window; fixed values in the null backend.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    static float Dpi();
    static void SetDpi(float dpi);

    // The phone's own auto-rotate setting; a desktop has none.
    static bool AutoRotateEnabled() { return false; }

    // The version of this build ("0.1.0").
    static std::string AppVersion();

    // Opens an http or https address, or a file:// address of one of the game's own pages, in the
    // system browser (xdg-open, no shell, not waited for). Anything else is logged and ignored.
    // False when nothing was opened.
    static bool OpenURL(const std::string& url);
    static bool IsWebAddress(std::string_view url);
    // Shows an existing folder (absolute path) in the file manager through the same opener
    // program, no shell. False when nothing was opened.
    static bool OpenFolder(const std::string& folder);
    // The folder of the game's own pages (its data folder): a file:// address is opened only for
    // an existing file inside it, after links and ".." are resolved. Empty: none is opened.
    static void SetLocalPagesFolder(const std::string& folder);
    static bool IsLocalPage(std::string_view url);
    // The file:// address of a file (absolute, percent-encoded).
    static std::string LocalPageURL(const std::string& path);
    // Collects browser launchers that have finished; cheap, safe to call every frame.
    static void ReapFinishedChildren();
    static int PendingChildren();

    // Null backend (headless runs, tests): 4096 MB, 1280x720 at 96 dpi, and OpenURL starts no
    // browser. Either backend keeps every address handed to OpenURL in OpenedURLs().
    static void UseNullBackend();
    static void UseRealBackend();  // measured memory, a browser for OpenURL
    static bool IsNullBackend();
    static const std::vector<std::string>& OpenedURLs();
    static const std::vector<std::string>& OpenedFolders();  // every folder handed to OpenFolder
    // Test hook: the program started by OpenURL in place of "xdg-open" (real backend only).
    static void SetBrowserCommandForTests(std::string command);

private:
    static bool SpawnOpener(const std::string& target);
};
