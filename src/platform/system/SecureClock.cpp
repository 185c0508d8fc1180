#include "platform/system/SecureClock.h"

#include <cmath>
#include <time.h>

namespace {
DateTime RealDeviceTime() {
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return DateTime::FromSystemTime(ts.tv_sec, ts.tv_nsec);
}

int64_t RealBootNanoseconds() {
    timespec ts {};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

struct ClockState {
    std::function<DateTime()> deviceTime = RealDeviceTime;
    std::function<int64_t()> boot = RealBootNanoseconds;
    bool manual = false;
    bool started = false;       // real mode: base time taken
    DateTime base;              // real mode: the time at bootBase; manual mode: the start
    int64_t bootBase = 0;
    double manualElapsed = 0;   // seconds advanced since the manual start
};
ClockState g;
}  // namespace

DateTime SecureClock::Now() {
    if (g.manual) return g.base.AddSeconds(g.manualElapsed);
    if (!g.started) {
        g.base = g.deviceTime();
        g.bootBase = g.boot();
        g.started = true;
    }
    const int64_t elapsedNs = g.boot() - g.bootBase;
    return g.base.Add(TimeSpan(elapsedNs > 0 ? elapsedNs / 100 : 0));
}

void SecureClock::UseManualTime(DateTime start) {
    g.manual = true;
    g.base = start;
    g.manualElapsed = 0;
}

void SecureClock::Advance(double seconds) {
    if (!g.manual || !std::isfinite(seconds) || seconds < 0) return;
    g.manualElapsed += seconds;
}

void SecureClock::SetStart(DateTime start) {
    g.base = start;
    g.manualElapsed = 0;
    if (!g.manual) {
        g.bootBase = g.boot();
        g.started = true;
    }
}

void SecureClock::UseRealTime() {
    g.manual = false;
    g.started = false;
}

bool SecureClock::IsManual() { return g.manual; }

void SecureClock::SetSourcesForTests(std::function<DateTime()> deviceTime, std::function<int64_t()> bootNanoseconds) {
    g.deviceTime = deviceTime ? std::move(deviceTime) : std::function<DateTime()>(RealDeviceTime);
    g.boot = bootNanoseconds ? std::move(bootNanoseconds) : std::function<int64_t()>(RealBootNanoseconds);
    g.started = false;
}
