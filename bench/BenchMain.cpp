// The one entry point of the benchmark binary; every other bench/*.cpp file only registers
// benchmarks. Started with kBareStartupFlag it is the baseline of the start-up benchmarks instead:
// the engine and a window, one cleared frame presented, and out.
#include <benchmark/benchmark.h>

#include <cstring>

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
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kBareStartupFlag) == 0) return BareStartup();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
