/*
 * Converts between calendar fields and a single tick count, the only state a DateTime holds. The
 * public constructor validates the fields and turns them into days through DaysFromCivil; the
 * getters divide the ticks down to days and go back through CivilFromDays. Both helpers use years
 * that start on March 1, which puts the leap day last and keeps it out of the month arithmetic.
 * Adding a span works on ticks alone, and parsing checks the text before it builds a date.
 */
#include "platform/system/DateTime.h"

#include <cstdio>

#include "platform/core/Log.h"

namespace {
// Days from 01/01/0001 to the given proleptic Gregorian date (month 1..12, day 1..31).
int64_t DaysFromCivil(int y, int m, int d) {
    // January and February belong to the previous March-based year. Since valid years start at 1,
    // y is at least 0 here and the plain division below rounds down correctly.
    y -= m <= 2;
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0. For 01/01/0001 y is 0 and the month index is 10, so
    // (1530 + 2) / 5 + 1 - 1 = 306, and the final subtraction of 306 gives day 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era*146097 + doe counts from 03/01/0000; 01/01/0001 is 306 days later.
    return era * 146097 + doe - 306;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days + 306;
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460 of an era is the leap
    // day ending its fourth year: (1460 - 1) / 365 = 3, where a bare 1460 / 365 would already give
    // year 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index with March as 0. Day 306 gives 1532 / 153 = 10, so month 1 and day 1; the year
    // then gains 1, because January and February were counted with the year before.
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}
}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which would otherwise read out of bounds.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!IsValid(year, month, day, hour, minute, second) || millisecond < 0 || millisecond > 999) {
        Log::Errorf("VESK| DateTime: no such date {}-{}-{} {}:{}:{}.{}", year, month, day, hour, minute, second,
                    millisecond);
        return;
    }
    m_ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
              minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
              millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    // The private two-argument constructor stores ticks unchecked, so its callers must keep them
    // within 0..MaxTicks.
    return DateTime(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks, 0);
}

DateTime DateTime::FromSystemTime(std::time_t seconds, long nanoseconds) {
    // localtime_r counts years from 1900 and months from 0, hence the offsets below.
    std::tm local {};
    if (!localtime_r(&seconds, &local)) {
        Log::Error("VESK| DateTime: cannot read the local time");
        return DateTime();
    }
    // A leap second (tm_sec 60) counts as the last second of its minute.
    DateTime t(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec > 59 ? 59 : local.tm_sec);
    // Added directly because the constructor takes only milliseconds: 123456789 ns becomes 1234567
    // ticks. The range check keeps this below one second, so no other field changes; values
    // outside it are ignored.
    if (nanoseconds > 0 && nanoseconds < 1'000'000'000L) t.m_ticks += nanoseconds / 100;
    return t;
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(m_ticks / TimeSpan::TicksPerDay, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
int DateTime::DayOfWeek() const { return static_cast<int>((m_ticks / TimeSpan::TicksPerDay + 1) % 7); }  // 01/01/0001 was a Monday
int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    // January 1 has difference 0, so 1 is added.
    return static_cast<int>(m_ticks / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}
DateTime DateTime::Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, 0); }

DateTime DateTime::Add(TimeSpan span) const {
    const int64_t delta = span.Ticks();
    // Compare against the room left at either end instead of overflowing the sum.
    if (delta > MaxTicks - m_ticks || delta < -m_ticks) {
        Log::Errorf("VESK| DateTime: {} + {} is out of range", ToString(), span.ToString());
        // The sign of the span tells which end was passed.
        return DateTime(delta > 0 ? MaxTicks : 0, 0);
    }
    return DateTime(m_ticks + delta, 0);
}

std::string DateTime::ToString() const {
    int y, mo, d;
    Civil(y, mo, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", mo, d, y, Hour(), Minute(), Second());
    return buf;
}

bool DateTime::TryParseExact(std::string_view text, DateTime& result) {
    // Set first, so that each early return leaves the documented failure value.
    result = DateTime();
    // MM/dd/yyyy HH:mm:ss
    static constexpr std::string_view kShape = "00/00/0000 00:00:00";
    // Equal lengths keep the indexing below in bounds.
    if (text.size() != kShape.size()) return false;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the shape stands for any digit; slashes, the space and colons must match
        // exactly.
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
    }
    // Needs no checks of its own, as the loop above has proved these positions to be digits.
    const auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int month = num(0, 2), day = num(3, 2), year = num(6, 4), hour = num(11, 2), minute = num(14, 2),
              second = num(17, 2);
    // The shape alone would accept 02/30. Testing here rejects it quietly, where the constructor
    // would log an error.
    if (!IsValid(year, month, day, hour, minute, second)) return false;
    result = DateTime(year, month, day, hour, minute, second);
    return true;
}
