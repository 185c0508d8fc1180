/*
 * Holds a length of time as one signed 64-bit tick count, from which each part and total is
 * computed on demand. The fractional factories all pass through FromSeconds and so share its
 * rounding and its handling of NaN and overflow. The constructors and operators are plain integer
 * arithmetic without those checks.
 */
#pragma once
// A signed length of time in 100-nanosecond ticks, with the day/hour/minute/second parts that
// countdown labels show and the fractional totals.
#include <compare>
#include <cstdint>
#include <string>

class TimeSpan {
public:
    // The larger units build on this one, and being int64_t they make the products in the
    // constructors 64-bit even though the arguments are int.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    // Parts are summed without being normalised, so 90 minutes is accepted and reads back as
    // Hours() 1, Minutes() 30.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : m_ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    // Rounded to the nearest tick; NaN gives zero, values beyond the range saturate.
    static TimeSpan FromSeconds(double seconds);
    // Scaled to seconds first: 1.5 ms becomes 0.0015 s, then 15,000 ticks.
    static TimeSpan FromMilliseconds(double ms) { return FromSeconds(ms / 1000.0); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }

    constexpr int64_t Ticks() const { return m_ticks; }
    // Whole parts, each carrying the sign of the span: -1.5 hours has Hours() -1, Minutes() -30.
    constexpr int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    // Division drops the smaller units and the remainder drops whole days: 25 hours gives Hours()
    // 1 and Days() 1.
    constexpr int Hours() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_ticks / TicksPerMillisecond % 1000); }
    // The totals keep the fraction and do not wrap: 36 hours is 1.5 days here, while Days() gives
    // 1.
    double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }

    // Nothing saturates here, so the result must fit in 64-bit ticks.
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(m_ticks + o.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    // Defaulting this also supplies ==, so spans compare by tick count alone.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04" or "-00:00:01.5000000".
    std::string ToString() const;

private:
    int64_t m_ticks = 0;
};
