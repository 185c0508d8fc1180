#pragma once
// A local civil date and time (no time zone), from 01/01/0001 to 12/31/9999, in 100 ns ticks.
// Stored timestamps use the one text form "MM/dd/yyyy HH:mm:ss".
#include <compare>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/system/TimeSpan.h"

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 12/31/9999 23:59:59.9999999

    constexpr DateTime() = default;  // 01/01/0001 00:00:00
    // An impossible date (02/30, month 13, hour 24 ...) is logged and gives 01/01/0001 00:00:00.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static DateTime FromTicks(int64_t ticks);  // clamped to the valid range
    // The local civil time of a moment of the system clock.
    static DateTime FromSystemTime(std::time_t seconds, long nanoseconds = 0);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    int DayOfWeek() const;  // 0 = Sunday
    int DayOfYear() const;  // 1..366
    DateTime Date() const;  // the same day at midnight
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    // Arithmetic past either end of the range is logged and clamped to it.
    DateTime Add(TimeSpan span) const;
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "MM/dd/yyyy HH:mm:ss", e.g. "12/24/2026 09:05:00".
    std::string ToString() const;
    // Reads exactly "MM/dd/yyyy HH:mm:ss": two-digit fields, a four-digit year, a real calendar
    // date, hours 00-23, nothing before or after. On failure `result` becomes 01/01/0001 00:00:00.
    static bool TryParseExact(std::string_view text, DateTime& result);

private:
    constexpr explicit DateTime(int64_t ticks, int) : m_ticks(ticks) {}
    void Civil(int& year, int& month, int& day) const;
    int64_t m_ticks = 0;
};
