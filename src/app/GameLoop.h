#pragma once
// The one main loop: events, the engine frame, pacing to 60 frames per second, and the
// automation limits (--seconds, --until-result, --screenshot).
#include <functional>
#include <string>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "platform/input/SdlEvents.h"

struct LoopServices {
    std::function<void(WindowEvents&)> pumpEvents;            // windowed only
    std::function<bool(const std::string& path)> savePNG;    // the last drawn frame
    std::function<bool()> presentWaitsForDisplay;            // presenting paces the loop at 60 Hz
    std::function<void(int w, int h)> onResize;
    std::function<void()> toggleFullscreen;                  // windowed only
};

class GameLoop {
public:
    static constexpr double kTargetFrameRate = 60.0;

    GameLoop(const AppOptions& options, LoopServices services);
    // A script read (and checked) before the window opened; else Run reads --input-script itself.
    void UseScript(InputScript script) {
        script_ = std::move(script);
        scriptGiven_ = true;
    }
    // Runs until quit; returns the process exit status (1 when the screenshot could not be written).
    int Run();
    // Asked once per frame by --until-result; the match code sets it.
    static inline std::function<bool()> resultReached;
    static inline bool resultFinished = false;  // or simply set this
    // Headless runs advance the game's clock by exactly the frame time.
    static inline std::function<void(double seconds)> clockAdvance;
    // After the quit event (flush preferences and saves).
    static inline std::function<void()> onQuit;
    // Set by SIGINT, SIGTERM, SIGHUP or Ctrl+Q.
    static void RequestQuit();
    // From the first moment of the run: such a signal ends the game through its quit (and save).
    static void InstallSignalHandlers();

    double RealTime() const { return realTime_; }

private:
    void HandleWindowEvents(const WindowEvents& ev);
    bool ShouldStop() const;
    void Quit();

    AppOptions options_;
    LoopServices services_;
    InputScript script_;
    double realTime_ = 0;
    bool focusSeen_ = false;
    bool paused_ = false;
    bool screenshotDone_ = false;
    bool screenshotFailed_ = false;
    bool scriptGiven_ = false;
};
