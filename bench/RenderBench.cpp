// One frame of the UI showcase drawn by the software renderer at 1280x720, against clearing
// and presenting the same picture only.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Showcase.h"

namespace {
bool StartHeadless() {
    Log::SetQuiet(true);
    Engine::Get().Reset();
    return Renderer::Init(true, 1280, 720, "bench");
}
}  // namespace

void BM_ShowcaseFrame_Software(benchmark::State& state) {
    if (!StartHeadless()) {
        state.SkipWithError("no software renderer");
        return;
    }
    Renderer::headlessDrawsEveryFrame = true;
    RegisterShowcaseScene();
    Engine::Get().LoadSceneNow("UI_Showcase");
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(1.0f / 60);  // bake, lay out, fill the atlases
    for (auto _ : state) Renderer::RenderFrame();
    Renderer::headlessDrawsEveryFrame = false;
    Renderer::Shutdown();
    Engine::Get().Reset();
}
BENCHMARK(BM_ShowcaseFrame_Software)->Unit(benchmark::kMillisecond);

void BM_ClearPresent_Software(benchmark::State& state) {
    if (!StartHeadless()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) Renderer::ClearAndPresent();
    Renderer::Shutdown();
    Engine::Get().Reset();
}
BENCHMARK(BM_ClearPresent_Software)->Unit(benchmark::kMillisecond);
