// Cost of dispatching Update to 1,000 objects through the engine, against a plain loop of
// indirect calls over 1,000 structs doing the same work.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// About 50 ns of work that the compiler cannot fold away.
[[gnu::noinline]] float Work(float seed) {
    float x = seed;
    for (int i = 0; i < 24; ++i) {
        x = x * 1.0001f + 0.5f;
        benchmark::DoNotOptimize(x);
    }
    return x;
}

struct Spinner : ComponentOf<Spinner> {
    float value = 1;
    void Update() override { value = Work(value); }
};

struct PlainItem {
    float value = 1;
    float (*fn)(float) = &Work;
};

void BM_FrameDispatch_Engine(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine& engine = Engine::Get();
    engine.Reset();
    for (int i = 0; i < 1000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
    engine.Frame(1.0f / 60);  // Start everything
    Time::timeScale = 0;      // no fixed steps: Update dispatch only
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
    engine.Reset();
}
BENCHMARK(BM_FrameDispatch_Engine);

void BM_FrameDispatch_Baseline(benchmark::State& state) {
    std::vector<PlainItem> items(1000);
    for (auto _ : state) {
        for (auto& it : items) it.value = it.fn(it.value);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameDispatch_Baseline);
}  // namespace
