#include "platform/system/SecureClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"

namespace {
class SecureClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        SecureClock::UseRealTime();
        SecureClock::SetKept(std::nullopt);
        SecureClock::SetSourcesForTests([this] { return device; }, [this] { return bootNs; }, [this] { return bootId; });
    }
    void TearDown() override {
        SecureClock::SetSourcesForTests(nullptr, nullptr);
        SecureClock::SetKept(std::nullopt);
        SecureClock::UseRealTime();
    }
    // A quit and a new start of the game: what the last save kept is what the next run reads.
    void Restart() {
        SecureClock::SetKept(SecureClock::KeepNow(SecureClock::Now()));
        SecureClock::UseRealTime();
    }
    DateTime device = DateTime(2026, 12, 23, 10, 0, 0);
    int64_t bootNs = 5'000'000'000;
    std::string bootId = "boot-a";
};

constexpr int64_t kSecond = 1'000'000'000;
}  // namespace

TEST_F(SecureClockTest, DeviceClockChangesAreIgnored) {
    EXPECT_EQ(SecureClock::Now(), DateTime(2026, 12, 23, 10, 0, 0));
    // The player moves the device clock a day ahead, then back a year: nothing changes.
    device = device.AddDays(1);
    EXPECT_EQ(SecureClock::Now(), DateTime(2026, 12, 23, 10, 0, 0));
    device = DateTime(2025, 1, 1);
    EXPECT_EQ(SecureClock::Now(), DateTime(2026, 12, 23, 10, 0, 0));
    // Time since boot moves it, sleep included.
    bootNs += 90'500'000'000;  // 90.5 s
    EXPECT_EQ(SecureClock::Now(), DateTime(2026, 12, 23, 10, 1, 30).AddMilliseconds(500));
    bootNs += 8LL * 3600 * 1'000'000'000;  // a night asleep
    EXPECT_EQ(SecureClock::Now().ToString(), "12/23/2026 18:01:30");
    // A counter that goes backwards does not move the clock back.
    bootNs = 0;
    EXPECT_EQ(SecureClock::Now(), DateTime(2026, 12, 23, 10, 0, 0));
}

TEST_F(SecureClockTest, StartOverrideRunsOnFromTheGivenTime) {
    SecureClock::SetStart(DateTime(2030, 6, 1, 12, 0, 0));
    bootNs += 2'000'000'000;
    EXPECT_EQ(SecureClock::Now(), DateTime(2030, 6, 1, 12, 0, 2));
    SecureClock::Advance(100);  // the real clock does not jump
    EXPECT_EQ(SecureClock::Now(), DateTime(2030, 6, 1, 12, 0, 2));
}

TEST_F(SecureClockTest, ManualTimeMovesOnlyByAdvance) {
    SecureClock::UseManualTime(DateTime(2026, 1, 1, 23, 59, 59));
    EXPECT_TRUE(SecureClock::IsManual());
    bootNs += 1'000'000'000'000;
    device = DateTime(2000, 1, 1);
    EXPECT_EQ(SecureClock::Now(), DateTime(2026, 1, 1, 23, 59, 59));
    for (int i = 0; i < 120; ++i) SecureClock::Advance(1.0 / 60.0);  // two seconds of headless frames
    EXPECT_EQ(SecureClock::Now().ToString(), "01/02/2026 00:00:01");
    EXPECT_NEAR((SecureClock::Now() - DateTime(2026, 1, 2, 0, 0, 1)).TotalSeconds(), 0.0, 1e-6);
    SecureClock::Advance(-50);
    SecureClock::Advance(NAN);
    EXPECT_EQ(SecureClock::Now().ToString(), "01/02/2026 00:00:01");
    SecureClock::SetStart(DateTime(2027, 3, 3));
    EXPECT_EQ(SecureClock::Now(), DateTime(2027, 3, 3));
    SecureClock::UseRealTime();
    EXPECT_FALSE(SecureClock::IsManual());
    EXPECT_EQ(SecureClock::Now(), DateTime(2000, 1, 1));  // the device time, read afresh
}

TEST_F(SecureClockTest, MovingTheDeviceClockBetweenRunsOfOneBootHandsOutNothing) {
    const DateTime start = SecureClock::Now();
    const DateTime due = start.AddDays(1);  // a daily reward claimed now
    bootNs += 3600 * kSecond;
    device = device.AddDays(2);  // within the run: ignored
    EXPECT_EQ(SecureClock::Now(), start.AddHours(1));
    EXPECT_LT(SecureClock::Now(), due);
    // Across runs of one boot: the next start continues from the kept time by the time since boot.
    Restart();
    bootNs += 60 * kSecond;
    EXPECT_EQ(SecureClock::Now(), start.AddHours(1).AddMinutes(1));
    EXPECT_LT(SecureClock::Now(), due) << "the device's two days ahead give nothing";
    // Set back a year: the clock still runs on.
    device = DateTime(2025, 12, 23, 10, 0, 0);
    Restart();
    bootNs += 60 * kSecond;
    EXPECT_EQ(SecureClock::Now(), start.AddHours(1).AddMinutes(2));
}

TEST_F(SecureClockTest, AfterARebootTheDeviceTimeHoldsButNeverEarlierThanTheKeptTime) {
    bootNs += 3600 * kSecond;
    const DateTime kept = SecureClock::Now();
    Restart();
    bootId = "boot-b";
    bootNs = 2 * kSecond;  // a new boot counts from zero again
    device = DateTime(2026, 12, 20, 8, 0, 0);  // set back
    EXPECT_EQ(SecureClock::Now(), kept);
    Restart();
    device = DateTime(2026, 12, 30, 8, 0, 0);  // a week later for real
    bootId = "boot-c";
    EXPECT_EQ(SecureClock::Now(), device);
    // A boot whose id cannot be read is never taken for the same boot.
    Restart();
    bootId = "";
    device = DateTime(2026, 12, 31, 8, 0, 0);
    EXPECT_EQ(SecureClock::Now(), device);
}

TEST_F(SecureClockTest, AStartGivenOutrightIsTakenAsItIsAndKeepsNothing) {
    SecureClock::SetKept(SecureClock::Kept{DateTime(2030, 1, 1), bootId, bootNs});
    SecureClock::UseManualTime(DateTime(2020, 1, 6, 10, 15, 0));
    EXPECT_EQ(SecureClock::Now(), DateTime(2020, 1, 6, 10, 15, 0));
    EXPECT_FALSE(SecureClock::KeepNow(SecureClock::Now()));
    SecureClock::UseRealTime();
    SecureClock::SetStart(DateTime(2021, 1, 1));
    EXPECT_EQ(SecureClock::Now(), DateTime(2021, 1, 1));
    EXPECT_FALSE(SecureClock::KeepNow(SecureClock::Now()));
    // A headless start without a given time reads the device, hardened like a windowed one.
    SecureClock::UseManualTimeFromDevice();
    EXPECT_EQ(SecureClock::Now(), DateTime(2030, 1, 1).AddSeconds(0));
    ASSERT_TRUE(SecureClock::KeepNow(SecureClock::Now()));
    // The later of the game's time and the clock is kept.
    EXPECT_EQ(SecureClock::KeepNow(DateTime(2031, 1, 1))->time, DateTime(2031, 1, 1));
}

TEST_F(SecureClockTest, TheKeptTimeGoesThroughThePreferences) {
    const auto dir = std::filesystem::temp_directory_path() / ("tumbrix-clock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Storage::SetDataFolder(dir);
    PlayerPrefs::ReloadForTests();
    bootNs += 600 * kSecond;
    const DateTime kept = SecureClock::Now();
    SecureClock::Keep(kept);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    SecureClock::SetKept(std::nullopt);
    SecureClock::UseRealTime();
    SecureClock::LoadKept();
    device = device.AddDays(2);
    EXPECT_EQ(SecureClock::Now(), kept);
    // An unreadable record is ignored: the device time is used.
    PlayerPrefs::SetString("GameClockKeptTime", "yesterday");
    SecureClock::LoadKept();
    EXPECT_EQ(SecureClock::Now(), device);
    PlayerPrefs::ResetForTests();
    Storage::SetDataFolder({});
    std::filesystem::remove_all(dir);
}

TEST(SecureClockRealTest, RealSourcesGiveAPlausibleTime) {
    SecureClock::UseRealTime();
    const DateTime a = SecureClock::Now();
    const DateTime b = SecureClock::Now();
    EXPECT_GE(a.Year(), 2024);
    EXPECT_GE(b, a);
}
