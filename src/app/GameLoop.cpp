#include "app/GameLoop.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/FrameLog.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GameWindow.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
volatile std::sig_atomic_t g_quitSignal = 0;
void OnSignal(int) { g_quitSignal = 1; }
}  // namespace

void GameLoop::RequestQuit() { g_quitSignal = 1; }

void GameLoop::InstallSignalHandlers() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // A closed terminal ends the game the same way, saving first.
    std::signal(SIGHUP, OnSignal);
}

GameLoop::GameLoop(const AppOptions& options, LoopServices services)
    : options_(options), services_(std::move(services)) {}

void GameLoop::HandleWindowEvents(const WindowEvents& ev) {
    if (ev.quit) RequestQuit();
    if (ev.resized && services_.onResize) services_.onResize(ev.width, ev.height);
    if (ev.focusLost) {
        Input::ReleaseAll();
        Engine::Get().SendApplicationFocus(false);
    }
    if (ev.focusGained) {
        // The first focus gain comes with the window opening and is no change of focus.
        if (focusSeen_) Engine::Get().SendApplicationFocus(true);
        focusSeen_ = true;
    }
    if (ev.minimized && !paused_) {
        paused_ = true;
        Input::ReleaseAll();
        Engine::Get().SendApplicationPause(true);
        PlayerPrefs::Save();
    }
    if (ev.restored && paused_) {
        paused_ = false;
        Engine::Get().SendApplicationPause(false);
    }
}

bool GameLoop::ShouldStop() const {
    if (g_quitSignal || Engine::Get().quitRequested) return true;
    if (options_.seconds >= 0 && realTime_ + 1e-9 >= options_.seconds) return true;
    if (options_.untilResult && (resultFinished || (resultReached && resultReached()))) return true;
    // A headless picture taken with no other end asked for: nothing more will come of the run.
    if (options_.headless && screenshotDone_ && options_.seconds < 0 && !options_.untilResult && options_.killAt < 0 &&
        options_.inputScript.empty())
        return true;
    return false;
}

int GameLoop::Run() {
    InstallSignalHandlers();
    if (!scriptGiven_ && !options_.inputScript.empty()) {
        std::string error;
        if (!script_.LoadFile(options_.inputScript, error)) {
            Log::Error(error);
            return 2;
        }
    }
    const double frame = 1.0 / kTargetFrameRate;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto nextDeadline = last;
    const bool vsync = !options_.headless && services_.presentWaitsForDisplay && services_.presentWaitsForDisplay();

    while (!ShouldStop()) {
        Input::BeginFrame();
        double dt = frame;
        if (options_.headless) FrameLog::BeginFrame();
        if (!options_.headless) {
            // Real frame time, paced to 60 per second: vsync does it on a 60 Hz display, a
            // precise limiter otherwise (sleep most of the way, then spin).
            auto now = Clock::now();
            if (!vsync) {
                nextDeadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
                if (nextDeadline < now - std::chrono::milliseconds(100)) nextDeadline = now;
                auto sleepUntil = nextDeadline - std::chrono::microseconds(1500);
                if (sleepUntil > now) std::this_thread::sleep_until(sleepUntil);
                while (Clock::now() < nextDeadline) {
                }
                now = Clock::now();
            }
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
            if (dt <= 0) dt = frame;
            FrameLog::BeginFrame();
            WindowEvents ev;
            if (services_.pumpEvents) services_.pumpEvents(ev);
            HandleWindowEvents(ev);
            if (Input::CtrlHeld() && Input::GetKeyDown("Q")) RequestQuit();
            if (g_quitSignal) break;
        }
        realTime_ += dt;
        script_.Apply(realTime_);
        for (InputScriptEvent::Kind command : script_.TakeWindowCommands()) {
            const bool minimize = command == InputScriptEvent::Kind::Minimize;
            if (options_.headless) {
                // No window: the loop hears the minimise or restore as a window would tell it.
                WindowEvents ev;
                ev.minimized = minimize;
                ev.restored = !minimize;
                HandleWindowEvents(ev);
            } else if (minimize) {
                GameWindow::Minimize();
            } else {
                GameWindow::Restore();
            }
        }
        if (services_.toggleFullscreen && GameWindow::ToggleKeyPressed()) services_.toggleFullscreen();
        if (options_.headless && clockAdvance) clockAdvance(dt);
        FrameLog::Stage("events");
        Engine::Get().Frame(static_cast<float>(dt));

        if (!screenshotDone_ && !options_.screenshotFile.empty() && realTime_ + 1e-9 >= options_.screenshotAt) {
            screenshotDone_ = true;
            if (!services_.savePNG || !services_.savePNG(options_.screenshotFile)) {
                Log::Errorf("VESK| could not write screenshot {}", options_.screenshotFile);
                screenshotFailed_ = true;
            }
        }
        FrameLog::EndFrame(dt * 1000.0);
        // A crash at a known moment: nothing after this frame runs, nothing is flushed or saved.
        if (options_.killAt >= 0 && realTime_ + 1e-9 >= options_.killAt) std::raise(SIGKILL);
    }
    Quit();
    return screenshotFailed_ ? 1 : 0;
}

void GameLoop::Quit() {
    // Quitting goes through the application's quit event, so quit-time saves happen.
    Engine::Get().SendApplicationQuit();
    if (onQuit) onQuit();
}
