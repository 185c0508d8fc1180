// Whole runs of the game binary (next to this one), as a player starts it:
//  - BM_Startup_ToFirstFrame: a match from exec to its first presented frame, drawn by the software
//    renderer (SDL's dummy video driver: a window without a display), with a sound device (SDL's
//    dummy audio driver) and without one; against BM_Startup_Bare: this binary started again to
//    bring up the engine and a window and present one cleared frame.
//  - BM_HeadlessMatch: a 30 s AI-against-AI Crazy match headless, start-up included, reported as
//    game seconds per wall second.
// Each run's time comes from the child's own clock reading at its first frame (the monotonic
// clock every process shares), so the time it takes to shut down is not counted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

extern char** environ;
extern const char* const kBareStartupFlag;  // BenchMain.cpp

namespace {
std::filesystem::path Here() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs argv with the extra environment; returns the child's stderr.
std::string Run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    for (const auto& e : env) envs.push_back(e);
    std::vector<char*> a, en;
    for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (auto& s : envs) en.push_back(s.data());
    en.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, a[0], &fa, nullptr, a.data(), en.data());
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    if (rc == 0) waitpid(pid, nullptr, 0);
    return out;
}

// The clock reading a run printed at the first frame it presented (in `scene` when given), or a
// negative number.
double FirstFrameMs(const std::string& log, const std::string& scene = {}) {
    const std::string marker = Renderer::kFirstFrameMarker;
    for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
        const char* p = log.c_str() + at + marker.size();
        char* end = nullptr;
        const double ms = std::strtod(p, &end);
        const std::string rest = log.substr(static_cast<size_t>(end - log.c_str()) + 1, scene.size());
        if (scene.empty() || rest == scene) return ms;
    }
    return -1;
}

const std::vector<std::string> kWindowEnv = {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software"};

// Manual time: exec to the first presented frame. arena_ms: exec to the arena's first frame.
void TimeToFirstFrame(benchmark::State& state, const std::vector<std::string>& argv, std::vector<std::string> env,
                      bool arena) {
    for (const auto& e : kWindowEnv) env.push_back(e);
    double worst = 0, arenaSum = 0;
    for (auto _ : state) {
        const double t0 = NowMs();
        const std::string log = Run(argv, env);
        const double first = FirstFrameMs(log);
        const double inArena = arena ? FirstFrameMs(log, "Arena_Scene") : first;
        if (first < 0 || inArena < 0) {
            state.SkipWithError("the run printed no first frame (see --verbose)");
            return;
        }
        state.SetIterationTime((first - t0) / 1000.0);
        worst = std::max(worst, inArena - t0);
        arenaSum += inArena - t0;
    }
    if (arena) {
        state.counters["arena_ms"] = arenaSum / static_cast<double>(state.iterations());
        state.counters["arena_worst_ms"] = worst;
    }
}

std::string DataDir() {
    auto d = std::filesystem::temp_directory_path() / ("tumbrix-bench-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d.string();
}
}  // namespace

void BM_Startup_Bare(benchmark::State& state) {
    TimeToFirstFrame(state, {(Here() / "tumbrix_bench").string(), kBareStartupFlag}, {"SDL_AUDIODRIVER=dummy"}, false);
}
BENCHMARK(BM_Startup_Bare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// arg 1: with a sound device; 0: none opens. The match runs a tenth of a second: the window's loop
// keeps to 60 frames a second, so a shorter run ends before the arena has presented a frame.
void BM_Startup_ToFirstFrame(benchmark::State& state) {
    const bool sound = state.range(0) != 0;
    TimeToFirstFrame(state,
                     {(Here() / "tumbrix2").string(), "--mode", "crazy", "--seconds", "0.1", "--verbose", "--data-dir",
                      DataDir()},
                     {sound ? "SDL_AUDIODRIVER=dummy" : "SDL_AUDIODRIVER=no-such-device"}, true);
}
BENCHMARK(BM_Startup_ToFirstFrame)->ArgName("sound")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_HeadlessMatch(benchmark::State& state) {
    const std::vector<std::string> argv = {(Here() / "tumbrix2").string(), "--headless", "--mode", "crazy", "--left-ai",
                                           "--seconds", "30", "--data-dir", DataDir()};
    double wall = 0;
    for (auto _ : state) {
        const double t0 = NowMs();
        Run(argv, {});
        const double s = (NowMs() - t0) / 1000.0;
        state.SetIterationTime(s);
        wall += s;
    }
    state.counters["game_seconds_per_second"] = 30.0 * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_HeadlessMatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
