#pragma once
// The tamper-resistant clock: the device's local time is read once, when the clock is first
// asked, and from then on the clock advances by the time since boot (CLOCK_BOOTTIME). Moving the
// device clock while the game runs changes nothing; time the machine spends asleep is counted.
//
// Headless runs and tests use the manual mode, in which time moves only by Advance().
#include <cstdint>
#include <functional>

#include "platform/system/DateTime.h"

class SecureClock {
public:
    static DateTime Now();

    // Manual mode: the clock stands at `start` and moves only by Advance.
    static void UseManualTime(DateTime start);
    // Moves the manual clock on (the headless loop: 1/60 s per frame). Ignored by the real clock
    // and for negative or non-finite steps.
    static void Advance(double seconds);
    // The --clock start: the clock reads `start` now and runs on from there (in either mode).
    static void SetStart(DateTime start);
    // Back to the device clock, read afresh at the next Now().
    static void UseRealTime();
    static bool IsManual();

    // Test seams: the device's local time and the time since boot in nanoseconds. Empty functions
    // restore the real sources. The clock is read afresh at the next Now().
    static void SetSourcesForTests(std::function<DateTime()> deviceTime, std::function<int64_t()> bootNanoseconds);
};
