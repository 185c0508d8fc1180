#pragma once
// The tamper-resistant clock: the device's local time is read once, when the clock is first
// asked, and from then on the clock advances by the time since boot (CLOCK_BOOTTIME). Moving the
// device clock while the game runs changes nothing; time the machine spends asleep is counted.
//
// Across runs the clock keeps the last game time with the boot it was kept in (Keep, at every
// save). A later start in the same boot continues from that time by the time since boot, whatever
// the device clock says; a start after a reboot takes the device time, but never earlier than the
// kept time. So moving the device clock between two runs hands out nothing. A start given outright
// (--clock, tests) is taken as it is and keeps nothing.
//
// Headless runs and tests use the manual mode, in which time moves only by Advance().
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/system/DateTime.h"

class SecureClock {
public:
    static DateTime Now();

    // Manual mode: the clock stands at `start` and moves only by Advance.
    static void UseManualTime(DateTime start);
    // Manual mode started from the device (hardened as above): a headless run without --clock.
    static void UseManualTimeFromDevice();
    // Moves the manual clock on (the headless loop: 1/60 s per frame). Ignored by the real clock
    // and for negative or non-finite steps.
    static void Advance(double seconds);
    // The --clock start: the clock reads `start` now and runs on from there (in either mode).
    static void SetStart(DateTime start);
    // Back to the device clock, read afresh at the next Now().
    static void UseRealTime();
    static bool IsManual();
    // True when the clock's start came from the device (not given outright).
    static bool FromDevice();

    // The last game time of a run and the boot it ran in.
    struct Kept {
        DateTime time;
        std::string bootId;   // empty: unknown (never taken for the same boot)
        int64_t bootNs = 0;   // time since boot when it was kept
    };
    // The kept time the next device read starts from (none: the device time as it is).
    static void SetKept(std::optional<Kept> kept);
    // What to keep now for a game time: the later of it and the clock, with the boot; nothing when
    // the clock was given outright.
    static std::optional<Kept> KeepNow(DateTime gameTime);
    // The same through the preference store: Keep writes KeepNow's record, LoadKept reads it back
    // (an unreadable record is logged and ignored). Call LoadKept before the clock's first read.
    static void Keep(DateTime gameTime);
    static void LoadKept();

    // Test seams: the device's local time, the time since boot in nanoseconds and the boot's id.
    // Empty functions restore the real sources. The clock is read afresh at the next Now().
    static void SetSourcesForTests(std::function<DateTime()> deviceTime, std::function<int64_t()> bootNanoseconds,
                                   std::function<std::string()> bootId = nullptr);
};
