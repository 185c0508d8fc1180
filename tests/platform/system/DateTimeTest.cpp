/*
 * Checks DateTime and TimeSpan by comparing parsed, computed and formatted values with hand-worked
 * results. Text goes in through the exact parser and is compared again through ToString, so parser
 * and formatter must agree on one form. The arithmetic part crosses calendar boundaries and then
 * runs off both ends, where results are clamped and logged. The last test changes the process-wide
 * time zone and has to put it back before it returns.
 */
#include "platform/system/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"

TEST(DateTimeTest, ExactParseAcceptsOnlyTheOneForm) {
    struct Case { const char* text; bool ok; };
    const Case cases[] = {
        {"12/24/2026 09:05:07", true},
        {"02/29/2024 23:59:59", true},   // leap day
        {"01/01/0001 00:00:00", true},
        {"12/31/9999 23:59:59", true},
        {"02/30/2026 10:00:00", false},  // no such day
        {"02/29/2026 10:00:00", false},  // not a leap year
        {"02/29/1900 10:00:00", false},
        {"13/01/2026 10:00:00", false},  // month 13
        {"00/10/2026 10:00:00", false},
        {"01/00/2026 10:00:00", false},
        {"01/01/0000 10:00:00", false},
        {"01/01/2026 24:00:00", false},  // hour 24
        {"01/01/2026 10:60:00", false},
        {"01/01/2026 10:00:60", false},
        {"1/01/2026 10:00:00", false},   // missing zero padding
        {"01/1/2026 10:00:00", false},
        {"01/01/2026 1:00:00", false},
        {"01/01/26 10:00:00", false},
        {"01/01/2026 10:00:00 ", false}, // trailing characters
        {" 01/01/2026 10:00:00", false},
        {"01/01/2026 10:00:00.5", false},
        {"01/01/2026T10:00:00", false},
        {"01-01-2026 10:00:00", false},
        {"+1/01/2026 10:00:00", false},
        {"01/01/2026", false},
        {"", false},
        {"garbage", false},
    };
    for (const auto& c : cases) {
        // Starts from a date that is not the default, so the else branch below proves that a
        // failed parse resets the output instead of leaving the old value in it.
        DateTime t = DateTime(2000, 1, 1);
        EXPECT_EQ(DateTime::TryParseExact(c.text, t), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(t.ToString(), c.text);
        else EXPECT_EQ(t, DateTime());
    }
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseExact("12/24/2026 09:05:07", t));
    EXPECT_EQ(t, DateTime(2026, 12, 24, 9, 5, 7));
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 24);
    EXPECT_EQ(t.Hour(), 9);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 7);
    EXPECT_EQ(t.DayOfWeek(), 4);  // a Thursday
    // 2026 is not a leap year, so 334 days come before December, and 334 + 24 = 358; the count
    // starts at 1 on 1 January.
    EXPECT_EQ(t.DayOfYear(), 358);
}

TEST(DateTimeTest, ArithmeticCrossesDaysMonthsAndYears) {
    const DateTime t(2026, 12, 31, 23, 59, 30);
    EXPECT_EQ(t.AddSeconds(45).ToString(), "01/01/2027 00:00:15");
    // 60 * 24 minutes is one whole day back, so the date changes and the time of day stays.
    EXPECT_EQ(t.AddMinutes(-60 * 24).ToString(), "12/30/2026 23:59:30");
    EXPECT_EQ(t.AddHours(5).ToString(), "01/01/2027 04:59:30");
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1).ToString(), "02/29/2024 00:00:00");
    EXPECT_EQ(DateTime(2026, 2, 28).AddDays(1).ToString(), "03/01/2026 00:00:00");
    EXPECT_EQ(t.Date().ToString(), "12/31/2026 00:00:00");
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(23, 59, 30));
    // Fractions of a second are kept to the tick (0.1 us), not rounded away.
    DateTime f = t;
    // A sixtieth of a second is 166666.67 ticks, so each step may be off by up to one tick. Sixty
    // steps may therefore miss a full second by 60 * 1e-7 s, which is the tolerance below.
    // Rounding to milliseconds would give 60 * 17 ms = 1.02 s and fail.
    for (int i = 0; i < 60; ++i) f = f.AddSeconds(1.0 / 60.0);
    EXPECT_NEAR((f - t).TotalSeconds(), 1.0, 60 * 1e-7);
    EXPECT_LT(t, t.AddMilliseconds(1));
    EXPECT_EQ(t + TimeSpan(0, 0, 30), DateTime(2027, 1, 1));
    EXPECT_EQ(DateTime(2027, 1, 1) - TimeSpan(0, 0, 30), t);

    // Past the ends of the calendar: clamped and logged, no overflow.
    Log::SetQuiet(true);
    // Drops earlier lines, so the Contains check at the end can only be met by a line logged in
    // this block.
    Log::ClearRecent();
    EXPECT_EQ(DateTime(9999, 12, 31).AddDays(5).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1, 1, 1).AddSeconds(-1).Ticks(), 0);
    // 1e300 seconds fits no 64-bit tick count, and converting such a double to an integer is
    // undefined in C++, so the limit has to apply before the conversion.
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(1e300).Ticks(), DateTime::MaxTicks);
    // A day that does not exist gives the default value and does not roll over into March.
    EXPECT_EQ(DateTime(2026, 2, 30), DateTime());
    EXPECT_TRUE(Log::Contains("VESK| DateTime"));
    Log::SetQuiet(false);
}

TEST(DateTimeTest, TimeSpanPartsAndTotals) {
    const TimeSpan remaining = DateTime(2026, 1, 2, 5, 0, 0) - DateTime(2026, 1, 1, 1, 58, 30);  // 1 d 3 h 1 m 30 s
    EXPECT_EQ(remaining.Days(), 1);
    EXPECT_EQ(remaining.Hours(), 3);
    EXPECT_EQ(remaining.Minutes(), 1);
    EXPECT_EQ(remaining.Seconds(), 30);
    // Parts split the span, while totals express all of it in one unit: 27 h + 90 s / 3600 =
    // 27.025 h, and 27 * 3600 + 90 = 97290 s.
    EXPECT_DOUBLE_EQ(remaining.TotalHours(), 27.025);
    EXPECT_DOUBLE_EQ(remaining.TotalMinutes(), 1621.5);
    EXPECT_DOUBLE_EQ(remaining.TotalSeconds(), 97290);
    EXPECT_NEAR(remaining.TotalDays(), 27.025 / 24, 1e-12);

    // In a negative span every part carries the sign, so -1.5 h splits into -1 h and -30 min; the
    // text shows a single leading minus.
    const TimeSpan back = -TimeSpan::FromHours(1.5);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -30);
    EXPECT_LT(back, TimeSpan());
    EXPECT_EQ(back.ToString(), "-01:30:00");
    // The day count and its dot appear here because the span holds a whole day. Fractions print as
    // seven digits, one per tick: 0.25 s is 2500000 ticks.
    EXPECT_EQ(remaining.ToString(), "1.03:01:30");
    EXPECT_EQ(TimeSpan::FromSeconds(0.25).ToString(), "00:00:00.2500000");
    EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan());
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::FromDays(2), TimeSpan(2, 0, 0, 0));
}

TEST(DateTimeTest, FromSystemTimeGivesTheLocalCivilTime) {
    // The old value is copied because setenv may invalidate the pointer from getenv. The pointer
    // itself is later only tested for null, to tell an unset variable from an empty one.
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(DateTime::FromSystemTime(1798019400, 500'000'000).ToString(), "12/23/2026 09:50:00");
    // The second argument is nanoseconds within the second: 500'000'000 becomes 500 ms, which
    // ToString leaves out.
    EXPECT_EQ(DateTime::FromSystemTime(1798019400, 500'000'000).Millisecond(), 500);
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // Berlin is one hour ahead of UTC in December, so 09:50 becomes 10:50.
    EXPECT_EQ(DateTime::FromSystemTime(1798019400).Hour(), 10);
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}
