/*
 * Converts seconds to ticks and prints a span as text. Both functions take care at the ends of the
 * 64-bit range, where a plain cast or negation would be undefined.
 */
#include "platform/system/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // NaN fails every comparison, so it would slip past both range checks below into the integer
    // cast.
    if (std::isnan(seconds)) return TimeSpan();
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // 2^63 is exactly representable; anything at or past it saturates.
    if (ticks >= 9.223372036854775807e18) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (ticks <= -9.223372036854775807e18) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(static_cast<int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned form so the most negative span prints too.
    const bool negative = m_ticks < 0;
    // Unsigned subtraction wraps, so the minimum, -2^63, gives the magnitude 2^63, which int64_t
    // cannot hold.
    const uint64_t t = negative ? 0 - static_cast<uint64_t>(m_ticks) : static_cast<uint64_t>(m_ticks);
    const uint64_t days = t / TicksPerDay;
    // For example, 93,784 s leaves days 1, h 2, m 3 and s 4.
    const unsigned h = static_cast<unsigned>(t / TicksPerHour % 24), m = static_cast<unsigned>(t / TicksPerMinute % 60),
                   s = static_cast<unsigned>(t / TicksPerSecond % 60), frac = static_cast<unsigned>(t % TicksPerSecond);
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s", negative ? "-" : "");
    if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", h, m, s);
    if (frac) std::snprintf(buf + n, sizeof buf - n, ".%07u", frac);
    return buf;
}
