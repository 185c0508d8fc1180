/*
 * Measures each frame between BeginFrame and EndFrame and writes it out as one JSON line. Stage
 * cuts the frame into consecutive spans, while Work objects form a stack through g_innermost and
 * report their own time, less that of nested ones, through Add. The state is plain globals without
 * a lock: Open records its caller as the main thread, and Add and Work ignore calls from other
 * threads. The frame and stage calls make no such check, so they belong on that same thread.
 */
#include "platform/core/FrameLog.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace FrameLog {
namespace {
using Clock = std::chrono::steady_clock;

// kind is kept as a bare pointer until EndFrame, so callers pass string literals; what is copied,
// since it may be built on the fly.
struct Item {
    const char* kind;
    double ms;
    std::string what;
};
struct Kind {
    const char* kind;
    int count = 0;
    double ms = 0;
};

std::FILE* g_file = nullptr;
std::thread::id g_mainThread;
std::function<std::string()> g_phase;
Work* g_innermost = nullptr;  // the Work running now on the main thread

uint64_t g_frame = 0;
Clock::time_point g_frameStart, g_stageStart;
double g_threadCpuStart = 0, g_processCpuStart = 0;
long g_switchesStart = 0;
std::vector<std::pair<const char*, double>> g_stages;
std::vector<Kind> g_kinds;
std::vector<Item> g_items;
constexpr size_t kNamedItems = 8;  // the largest pieces of work named on a frame's line

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double CpuMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
// A running total for the calling thread, so a frame's share is the difference between two
// readings.
long InvoluntarySwitches() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nivcsw;
}
void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and be escaped as control characters.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    out += '"';
}
bool OnMainThread() { return std::this_thread::get_id() == g_mainThread; }
}  // namespace

bool Open(const std::string& path) {
    Close();
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file) return false;
    g_mainThread = std::this_thread::get_id();
    g_on = true;
    return true;
}

void Close() {
    g_on = false;
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void SetPhaseSource(std::function<std::string()> source) { g_phase = std::move(source); }

void BeginFrame() {
    if (!g_on) return;
    // One reading serves both, so the first stage starts exactly with the frame.
    g_frameStart = g_stageStart = Clock::now();
    g_threadCpuStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    g_processCpuStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    g_switchesStart = InvoluntarySwitches();
    g_stages.clear();
    g_kinds.clear();
    g_items.clear();
}

void Stage(const char* name) {
    if (!g_on) return;
    const Clock::time_point now = Clock::now();
    const double ms = Ms(now - g_stageStart);
    g_stageStart = now;
    // A name used twice in a frame adds to its first entry, since JSON keys should not repeat.
    for (auto& s : g_stages) {
        if (std::string_view(s.first) == name) {
            s.second += ms;
            return;
        }
    }
    g_stages.emplace_back(name, ms);
}

void Add(const char* kind, double ms, std::string_view what) {
    if (!g_on || !OnMainThread()) return;
    auto k = std::find_if(g_kinds.begin(), g_kinds.end(), [&](const Kind& x) { return std::string_view(x.kind) == kind; });
    if (k == g_kinds.end()) k = g_kinds.insert(g_kinds.end(), Kind{kind});
    ++k->count;
    k->ms += ms;
    g_items.push_back({kind, ms, std::string(what)});
}

void Work::Begin(const char* kind, std::string_view what) {
    if (!OnMainThread()) return;
    // A set kind_ is also what makes the destructor call End; on other threads it stays null.
    kind_ = kind;
    what_ = what;
    outer_ = g_innermost;
    g_innermost = this;
    start_ = Clock::now();
}

void Work::End() {
    const double ms = Ms(Clock::now() - start_);
    g_innermost = outer_;
    // The parent gets the full time, not the net one, so deeper levels are subtracted once. An
    // outer Work of 10 ms around an inner one of 4 ms logs 6 and 4.
    if (outer_) outer_->childMs_ += ms;
    Add(kind_, std::max(0.0, ms - childMs_), what_);
}

void EndFrame(double intervalMs) {
    if (!g_on || !g_file) return;
    const double work = Ms(Clock::now() - g_frameStart);
    const double cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID) - g_threadCpuStart;
    const double processCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - g_processCpuStart;
    // otherCpu is clamped because the two CPU clocks are read at slightly different moments.
    std::string line = fmt::format(R"({{"frame":{},"interval":{:.3f},"work":{:.3f},"cpu":{:.3f},"otherCpu":{:.3f},"switches":{},"phase":)",
                                   g_frame++, intervalMs, work, cpu, std::max(0.0, processCpu - cpu),
                                   InvoluntarySwitches() - g_switchesStart);
    // Asked after the times above are taken, so the callback's cost is not in them.
    AppendJsonString(line, g_phase ? g_phase() : std::string());
    line += R"(,"stages":{)";
    for (size_t i = 0; i < g_stages.size(); ++i) {
        if (i) line += ',';
        AppendJsonString(line, g_stages[i].first);
        line += fmt::format(":{:.3f}", g_stages[i].second);
    }
    line += R"(},"kinds":{)";
    for (size_t i = 0; i < g_kinds.size(); ++i) {
        if (i) line += ',';
        AppendJsonString(line, g_kinds[i].kind);
        line += fmt::format(":[{},{:.3f}]", g_kinds[i].count, g_kinds[i].ms);
    }
    line += R"(},"items":[)";
    // Only the named items are cut to the largest; the totals in kinds cover all of them.
    std::sort(g_items.begin(), g_items.end(), [](const Item& a, const Item& b) { return a.ms > b.ms; });
    for (size_t i = 0; i < std::min(kNamedItems, g_items.size()); ++i) {
        if (i) line += ',';
        line += '[';
        AppendJsonString(line, g_items[i].kind);
        line += fmt::format(",{:.3f},", g_items[i].ms);
        AppendJsonString(line, g_items[i].what);
        line += ']';
    }
    line += "]}\n";
    // Output is buffered, so a failed write may show only some frames later.
    if (std::fputs(line.c_str(), g_file) < 0 || std::ferror(g_file)) {
        // A full disk: the log stops, rather than go on with lines missing.
        Log::Error("VESK| the frame log could not be written; it stops here");
        Close();
    }
}
}  // namespace FrameLog
