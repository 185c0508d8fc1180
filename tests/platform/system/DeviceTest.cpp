#include "platform/system/Device.h"

#include <gtest/gtest.h>

#include <chrono>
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
    EXPECT_FALSE(Device::IsWebAddress("https://x.com/" + std::string(5000, 'a')));
}

TEST(DeviceTest, NullBackendHasFixedValuesAndRecordsAddresses) {
    Device::UseNullBackend();
    EXPECT_EQ(Device::SystemMemoryMB(), 4096);
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_EQ(Device::ScreenHeight(), 720);
    EXPECT_FLOAT_EQ(Device::Dpi(), 96.0f);
    EXPECT_FALSE(Device::AutoRotateEnabled());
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
    EXPECT_EQ(Device::PendingChildren(), 1);
    for (int i = 0; i < 200 && Device::PendingChildren() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Device::ReapFinishedChildren();
    }
    EXPECT_EQ(Device::PendingChildren(), 0);
    // A launcher that is not installed is logged, not fatal.
    Log::SetQuiet(true);
    Device::SetBrowserCommandForTests("tumbrix-no-such-program");
    EXPECT_FALSE(Device::OpenURL("https://example.com/"));
    Log::SetQuiet(false);
    Device::SetBrowserCommandForTests("");
}
