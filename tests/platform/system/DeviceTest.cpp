/*
 * Exercises the Device functions that decide which addresses may be opened, and the two backends
 * that act on them. The null backend reports fixed, settable values and records addresses, while
 * the real one starts a child process that has to be reaped later. Backend, pages folder and
 * browser command are set through static calls and outlast a single test, so each test selects the
 * backend it needs before opening anything.
 */
#include "platform/system/Device.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"

TEST(DeviceTest, WebAddressCheck) {
    struct Case { const char* url; bool ok; };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nrm", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::IsWebAddress(c.url), c.ok) << c.url;
    // Well formed apart from its length of 14 + 5000 characters, so only a length limit can refuse
    // it.
    EXPECT_FALSE(Device::IsWebAddress("https://x.com/" + std::string(5000, 'a')));
}

// file:// addresses open only for existing files inside the game's page folder.
TEST(DeviceTest, LocalPagesOnlyFromTheGamesFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("tumbrix-pages-" + std::to_string(::getpid()));
    fs::create_directories(root / "data" / "sub dir");
    fs::create_directories(root / "other");
    for (const char* f : {"data/page.html", "data/sub dir/a page.html", "other/secret.html"})
        std::ofstream(root / f) << "x";
    // The link's own path lies inside the data folder and only its target lies outside, so
    // comparing path text is not enough: the path has to be resolved first.
    fs::create_symlink(root / "other" / "secret.html", root / "data" / "link.html");
    Device::SetLocalPagesFolder((root / "data").string());
    const std::string base = "file://" + root.string();
    struct Case { std::string url; bool ok; };
    const Case cases[] = {
        {Device::LocalPageURL((root / "data/page.html").string()), true},
        {Device::LocalPageURL((root / "data/sub dir/a page.html").string()), true},
        {base + "/data/../other/secret.html", false},
        {base + "/data/link.html", false},  // a link leading out
        {base + "/data/missing.html", false},
        {base + "/data", false},            // the folder itself is no page
        {base + "/other/secret.html", false},
        {base + "/data/page.html%0A", false},
        {"file:///etc/passwd", false},
        {"file://relative/page.html", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::IsLocalPage(c.url), c.ok) << c.url;
    // The URL must not carry a raw space, yet the same page was accepted above, so the check has
    // to undo the escaping before it looks for the file.
    EXPECT_EQ(Device::LocalPageURL((root / "data/sub dir/a page.html").string()).find(' '), std::string::npos);
    Device::SetLocalPagesFolder("");
    // The page still exists and was accepted a moment ago; with the folder cleared, it is refused.
    EXPECT_FALSE(Device::IsLocalPage(Device::LocalPageURL((root / "data/page.html").string())));
    fs::remove_all(root);
}

TEST(DeviceTest, NullBackendHasFixedValuesAndRecordsAddresses) {
    Device::UseNullBackend();
    EXPECT_EQ(Device::SystemMemoryMB(), 4096);
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_EQ(Device::ScreenHeight(), 720);
    EXPECT_FLOAT_EQ(Device::Dpi(), 96.0f);
    EXPECT_FALSE(Device::AutoRotateEnabled());
    // The setters replace the fixed values, so tests can pose as a device with little memory or
    // another screen.
    Device::SetSystemMemoryMB(2000);
    Device::SetScreenSize(800, 600);
    Device::SetDpi(320);
    EXPECT_EQ(Device::SystemMemoryMB(), 2000);
    EXPECT_EQ(Device::ScreenHeight(), 600);
    EXPECT_FLOAT_EQ(Device::Dpi(), 320);

    Log::SetQuiet(true);
    Log::ClearRecent();
    EXPECT_TRUE(Device::OpenURL("https://example.com/terms"));
    EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(Log::Contains("VESK| OpenURL"));
    Log::SetQuiet(false);
    // Only the accepted address is recorded. The refused file address left a log line instead, and
    // neither call started a process.
    EXPECT_EQ(Device::OpenedURLs(), std::vector<std::string>{"https://example.com/terms"});
    EXPECT_EQ(Device::PendingChildren(), 0);
    EXPECT_EQ(Device::AppVersion(), TUMBRIX_VERSION);
    EXPECT_FALSE(Device::AppVersion().empty());
}

TEST(DeviceTest, RealBackendSpawnsWithoutWaitingAndReaps) {
    Device::UseRealBackend();
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    // "true" stands in for the browser launcher: started, not waited for, collected later.
    Device::SetBrowserCommandForTests("true");
    ASSERT_TRUE(Device::OpenURL("https://example.com/"));
    // The program may already have exited here, but it counts as pending until
    // ReapFinishedChildren collects it.
    EXPECT_EQ(Device::PendingChildren(), 1);
    // Polls for at most 200 * 10 ms = 2 s, so a child that never ends fails the check below
    // instead of hanging the run.
    for (int i = 0; i < 200 && Device::PendingChildren() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Device::ReapFinishedChildren();
    }
    EXPECT_EQ(Device::PendingChildren(), 0);
    // A launcher that is not installed is logged, not fatal.
    Log::SetQuiet(true);
    Device::SetBrowserCommandForTests("tumbrix-no-such-program");
    // A program that cannot be started is reported by this very call, not at a later reap.
    EXPECT_FALSE(Device::OpenURL("https://example.com/"));
    Log::SetQuiet(false);
    Device::SetBrowserCommandForTests("");
}
