#include "platform/system/SecureClock.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <time.h>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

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

// The kernel's id of this boot; empty when it cannot be read.
std::string RealBootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

struct ClockState {
    std::function<DateTime()> deviceTime = RealDeviceTime;
    std::function<int64_t()> boot = RealBootNanoseconds;
    std::function<std::string()> bootId = RealBootId;
    bool manual = false;
    bool started = false;       // real mode: base time taken
    bool fromDevice = true;     // the base came from the device, not from a given start
    DateTime base;              // real mode: the time at bootBase; manual mode: the start
    int64_t bootBase = 0;
    double manualElapsed = 0;   // seconds advanced since the manual start
    std::optional<SecureClock::Kept> kept;
};
ClockState g;

constexpr const char* kKeptTime = "GameClockKeptTime";
constexpr const char* kKeptBoot = "GameClockKeptBoot";
constexpr const char* kKeptBootNs = "GameClockKeptBootNs";

// The device time, never earlier than the kept time; in the kept time's boot, the kept time run on
// by the time since boot.
DateTime HardenedDeviceTime(int64_t bootNow) {
    const DateTime device = g.deviceTime();
    if (!g.kept) return device;
    const SecureClock::Kept& k = *g.kept;
    if (!k.bootId.empty() && k.bootId == g.bootId() && bootNow >= k.bootNs)
        return k.time.Add(TimeSpan((bootNow - k.bootNs) / 100));
    return device < k.time ? k.time : device;
}
}  // namespace

DateTime SecureClock::Now() {
    if (g.manual) return g.base.AddSeconds(g.manualElapsed);
    if (!g.started) {
        g.bootBase = g.boot();
        g.base = HardenedDeviceTime(g.bootBase);
        g.started = true;
        g.fromDevice = true;
    }
    const int64_t elapsedNs = g.boot() - g.bootBase;
    return g.base.Add(TimeSpan(elapsedNs > 0 ? elapsedNs / 100 : 0));
}

void SecureClock::UseManualTime(DateTime start) {
    g.manual = true;
    g.base = start;
    g.manualElapsed = 0;
    g.fromDevice = false;
}

void SecureClock::UseManualTimeFromDevice() {
    const DateTime start = HardenedDeviceTime(g.boot());
    UseManualTime(start);
    g.fromDevice = true;
}

void SecureClock::Advance(double seconds) {
    if (!g.manual || !std::isfinite(seconds) || seconds < 0) return;
    g.manualElapsed += seconds;
}

void SecureClock::SetStart(DateTime start) {
    g.base = start;
    g.manualElapsed = 0;
    g.fromDevice = false;
    if (!g.manual) {
        g.bootBase = g.boot();
        g.started = true;
    }
}

void SecureClock::UseRealTime() {
    g.manual = false;
    g.started = false;
    g.fromDevice = true;
}

bool SecureClock::IsManual() { return g.manual; }

bool SecureClock::FromDevice() { return g.fromDevice; }

void SecureClock::SetKept(std::optional<Kept> kept) { g.kept = std::move(kept); }

std::optional<SecureClock::Kept> SecureClock::KeepNow(DateTime gameTime) {
    if (!g.fromDevice) return std::nullopt;
    const DateTime now = Now();
    return Kept{gameTime > now ? gameTime : now, g.bootId(), g.boot()};
}

void SecureClock::Keep(DateTime gameTime) {
    const std::optional<Kept> k = KeepNow(gameTime);
    if (!k) return;
    PlayerPrefs::SetString(kKeptTime, k->time.ToString());
    PlayerPrefs::SetString(kKeptBoot, k->bootId);
    PlayerPrefs::SetString(kKeptBootNs, std::to_string(k->bootNs));
}

void SecureClock::LoadKept() {
    // The clock reads afresh from what is kept (a manual clock keeps its given start).
    if (!g.manual) g.started = false;
    g.kept.reset();
    const std::string time = PlayerPrefs::GetString(kKeptTime, "");
    if (time.empty()) return;
    Kept k;
    if (!DateTime::TryParseExact(time, k.time)) {
        Log::Errorf("VESK| SecureClock: the kept game time '{}' is unreadable; the device time is used", time);
        return;
    }
    k.bootId = PlayerPrefs::GetString(kKeptBoot, "");
    const std::string ns = PlayerPrefs::GetString(kKeptBootNs, "");
    const auto [end, ec] = std::from_chars(ns.data(), ns.data() + ns.size(), k.bootNs);
    // Without a readable time since boot the kept time still holds as the earliest start.
    if (ec != std::errc() || end != ns.data() + ns.size() || k.bootNs < 0) k.bootId.clear();
    g.kept = std::move(k);
}

void SecureClock::SetSourcesForTests(std::function<DateTime()> deviceTime, std::function<int64_t()> bootNanoseconds,
                                     std::function<std::string()> bootId) {
    g.deviceTime = deviceTime ? std::move(deviceTime) : std::function<DateTime()>(RealDeviceTime);
    g.boot = bootNanoseconds ? std::move(bootNanoseconds) : std::function<int64_t()>(RealBootNanoseconds);
    g.bootId = bootId ? std::move(bootId) : std::function<std::string()>(RealBootId);
    g.started = false;
}
