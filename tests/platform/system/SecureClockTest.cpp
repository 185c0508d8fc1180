#include "platform/system/SecureClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
class SecureClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        SecureClock::UseRealTime();
        SecureClock::SetSourcesForTests([this] { return device; }, [this] { return bootNs; });
    }
    void TearDown() override {
        SecureClock::SetSourcesForTests(nullptr, nullptr);
        SecureClock::UseRealTime();
    }
    DateTime device = DateTime(2026, 12, 23, 10, 0, 0);
    int64_t bootNs = 5'000'000'000;
};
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

TEST(SecureClockRealTest, RealSourcesGiveAPlausibleTime) {
    SecureClock::UseRealTime();
    const DateTime a = SecureClock::Now();
    const DateTime b = SecureClock::Now();
    EXPECT_GE(a.Year(), 2024);
    EXPECT_GE(b, a);
}
