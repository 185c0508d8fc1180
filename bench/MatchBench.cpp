// A real match drawn by the software renderer at 1280x720: arena, both boxers, HUD and the on-screen
// controls, in the middle of the fight and in the end-of-match zoom (the knocked-out fighter close
// up behind the revive offer). Baseline: clearing and presenting the same picture
// (BM_ClearPresent_Software in RenderBench.cpp).
//
// The game runs headless with seed 1 and both fighters driven by the AI, so every run frames the
// same moments; the timed loop draws and presents the frozen state of that moment.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/GameController.h"
#include "app/Managers.h"
#include "app/sounds/GameSounds.h"
#include "fighters/BoxerTemplates.h"
#include "fighters/ModeSetup.h"
#include "match/ArenaScene.h"
#include "match/Arenas.h"
#include "match/MatchReport.h"
#include "match/QuickMatchResults.h"
#include "match/RefereeCtrl.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/system/Device.h"
#include "platform/system/Random.h"
#include "platform/system/SecureClock.h"
#include "services/AD_Manager.h"

namespace {
// Boots the game as main() does and plays `seconds` of a Crazy match, left fighter human (its
// controls on screen) unless leftAi.
bool StartMatch(float seconds, bool leftAi) {
    Log::SetQuiet(true);
    Engine& engine = Engine::Get();
    engine.Reset();
    engine.headless = true;
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tumbrix-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Storage::SetDataFolder(dir / "data");
    Storage::SetCacheFolder(dir / "cache");
    PlayerPrefs::ReloadForTests();
    Device::UseNullBackend();
    Random::InitState(1);
    SecureClock::UseManualTime(DateTime(2026, 6, 1, 12, 0, 0));
    if (!Renderer::Init(true, 1280, 720, "bench")) return false;
    Audio::Init(true, true);
    GameSounds::Build(true);
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterArenaScene();
        RegisterArenaTemplates();
        RegisterBoxerTemplates();
        InstallModeHooks();
        InstallResultHooks();
        RefereeCtrl::InstallHooks();
    }
    CreateLongLivedManagers();
    AD_Manager::CreateIfMissing();
    if (GameController* gc = GameController::instance) gc->_GameMode = GameController::GameMode::CrazyMode;
    ArenaSceneOptions::leftIsAi = leftAi;
    MatchReport::Get().Clear();
    engine.LoadScene("Arena_Scene");
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        engine.Frame(1.0f / 60);
        Input::BeginFrame();
    }
    return true;
}

void StopMatch() {
    Renderer::headlessDrawsEveryFrame = false;
    Engine::Get().Reset();
    Renderer::Shutdown();
    ArenaSceneOptions::leftIsAi = false;
}

// Each iteration draws and presents one frame (only the drawing is timed). With advance, the game
// moves on a frame each iteration and the frame it draws is timed, from the end of its last update
// to the end of its drawing, as a window draws every frame: a photo taken that frame (a punch's)
// is read back from the frame just drawn, as in a window.
void DrawFrames(benchmark::State& state, bool advance) {
    Renderer::headlessDrawsEveryFrame = true;
    Renderer::RenderFrame();  // one frame drawn untimed: textures made, art painted, layers sized
    double worst = 0;
    std::vector<double> frameMs;
    std::chrono::steady_clock::time_point t0, t1;
    // The renderer's own hooks come first: the game's late updates end before the first, and its
    // drawing before the second.
    const int before = Engine::Get().AddHook(FramePhase::Late, [&] { t0 = std::chrono::steady_clock::now(); });
    const int after = Engine::Get().AddHook(FramePhase::Render, [&] { t1 = std::chrono::steady_clock::now(); });
    for (auto _ : state) {
        if (advance) {
            Engine::Get().Frame(1.0f / 60);
            Input::BeginFrame();
        } else {
            t0 = std::chrono::steady_clock::now();
            Renderer::RenderFrame();
            t1 = std::chrono::steady_clock::now();
        }
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        worst = std::max(worst, s * 1000);
        frameMs.push_back(s * 1000);
    }
    Engine::Get().RemoveHook(before);
    Engine::Get().RemoveHook(after);
    state.counters["worst_ms"] = worst;
    // The frame a player sees most, whatever the slow ones do to the mean.
    if (!frameMs.empty()) {
        std::nth_element(frameMs.begin(), frameMs.begin() + frameMs.size() / 2, frameMs.end());
        state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    }
    state.counters["copies"] = Draw::Stats().copies;
    state.counters["scaled_Mpx"] = Draw::Stats().scaledPixels / 1e6;
}
}  // namespace

void BM_MatchFrame_Software(benchmark::State& state) {
    if (!StartMatch(20.0f, false)) {
        state.SkipWithError("no software renderer");
        return;
    }
    DrawFrames(state, false);
    StopMatch();
}
BENCHMARK(BM_MatchFrame_Software)->Unit(benchmark::kMillisecond)->UseManualTime();

// The end zoom: the camera closes in on the fallen fighter while the revive offer shows.
void BM_EndZoomFrame_Software(benchmark::State& state) {
    if (!StartMatch(36.5f, true)) {
        state.SkipWithError("no software renderer");
        return;
    }
    DrawFrames(state, true);
    StopMatch();
}
// Three seconds of the zoom, frame by frame.
BENCHMARK(BM_EndZoomFrame_Software)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(180);

// Three seconds of the fight as it goes, frame by frame: the camera follows the fighters, so the
// arena's layers change size now and then.
void BM_FightFrames_Software(benchmark::State& state) {
    if (!StartMatch(20.0f, true)) {
        state.SkipWithError("no software renderer");
        return;
    }
    DrawFrames(state, true);
    StopMatch();
}
BENCHMARK(BM_FightFrames_Software)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(180);
