// The one entry point of the benchmark binary; every other bench/*.cpp file only registers
// benchmarks. After the run it prints each benchmark against its baseline of the same run.
// Started with kBareStartupFlag it is the baseline of the start-up benchmarks instead: the engine
// and a window, one cleared frame presented, and out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

extern const char* const kBareStartupFlag = "--bare-startup";

namespace {
int BareStartup() {
    Log::SetVerbose(true);
    Engine::Get();
    if (!Renderer::Init(false, 1280, 720, "bench")) return 1;
    Renderer::RenderFrame();
    Renderer::Shutdown();
    return 0;
}

// The console report, remembering each benchmark's time per iteration and counters.
class PairReporter : public benchmark::ConsoleReporter {
public:
    struct Figure {
        double ms = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figure> figures;  // by name up to its first '/' argument-free part
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            Figure f;
            f.ms = r.GetAdjustedRealTime() * MsPer(r.time_unit);
            for (const auto& [k, c] : r.counters) f.counters[k] = c.value;
            figures[Key(r.benchmark_name())] = f;
        }
    }
    static double MsPer(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond: return 1e-6;
            case benchmark::kMicrosecond: return 1e-3;
            case benchmark::kMillisecond: return 1;
            default: return 1000;
        }
    }
    // "BM_X/sound:1/iterations:10/manual_time" -> "BM_X/sound:1"
    static std::string Key(std::string name) {
        for (const char* tail : {"/manual_time", "/iterations:"}) {
            auto at = name.find(tail);
            if (at != std::string::npos) name.resize(at);
        }
        return name;
    }
};

void PrintRatios(const PairReporter& rep) {
    static const std::pair<const char*, const char*> kPairs[] = {
        {"BM_MatchFrame_Software", "BM_ClearPresent_Software"},
        {"BM_EndZoomFrame_Software", "BM_ClearPresent_Software"},
        {"BM_FightFrames_Software", "BM_ClearPresent_Software"},
        {"BM_ShowcaseFrame_Software", "BM_ClearPresent_Software"},
        {"BM_Startup_ToFirstFrame/sound:1", "BM_Startup_Bare"},
        {"BM_Startup_ToFirstFrame/sound:0", "BM_Startup_Bare"},
        {"BM_RagdollStep_Engine", "BM_RagdollStep_Box2D"},
        {"BM_FrameDispatch_Engine", "BM_FrameDispatch_Baseline"},
    };
    std::printf("\nAgainst the baselines of this run:\n");
    for (const auto& [a, b] : kPairs) {
        auto ia = rep.figures.find(a), ib = rep.figures.find(b);
        if (ia == rep.figures.end() || ib == rep.figures.end() || ib->second.ms <= 0) continue;
        std::printf("  %-34s %10.4f ms  = %8.2f x %s (%.4f ms)\n", a, ia->second.ms, ia->second.ms / ib->second.ms, b,
                    ib->second.ms);
    }
    for (const auto& [name, f] : rep.figures)
        for (const char* c : {"game_seconds_per_second", "worst_ms", "arena_ms", "arena_worst_ms", "median_ms"}) {
            auto it = f.counters.find(c);
            if (it != f.counters.end())
                std::printf(std::strcmp(c, "median_ms") == 0 ? "  %-34s %s = %.2f\n" : "  %-34s %s = %.1f\n",
                            name.c_str(), c, it->second);
        }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kBareStartupFlag) == 0) return BareStartup();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
