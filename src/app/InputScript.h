#pragma once
// Scripted input for automation: keys and pointer presses at given real times. Times are plain
// decimal seconds (0 or more); keys are SDL key names in any case; a bad line refuses the script.
//   1.5 D down        # hold D from 1.5 s
//   2.0 D up
//   3.0 click 960 540 # press and release one frame apart, canvas coordinates (1920x1080)
//   4.0 minimize      # the window's minimise (the application's pause), and later its restore
//   9.0 restore
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

struct InputScriptEvent {
    enum class Kind { KeyDown, KeyUp, Press, Release, Minimize, Restore } kind;
    double time = 0;
    std::string key;
    Vec2 canvasPos{};
};

class InputScript {
public:
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    // Parses text; on a malformed line returns false with an error naming the source and the line.
    bool Parse(const std::string& text, std::string& error, const std::string& sourceName = "input script");
    // Reads a regular file of at most kMaxFileBytes and parses it.
    bool LoadFile(const std::string& path, std::string& error);
    // Applies every event due at realTime (each at the first frame at or after its time).
    void Apply(double realTime);
    bool Finished() const { return next_ >= events_.size(); }
    // The minimise and restore lines that came due in the last Apply, in order (the loop acts on them).
    std::vector<InputScriptEvent::Kind> TakeWindowCommands() { return std::exchange(windowCommands_, {}); }
    const std::vector<InputScriptEvent>& Events() const { return events_; }

private:
    std::vector<InputScriptEvent> events_;
    size_t next_ = 0;
    std::vector<InputScriptEvent::Kind> windowCommands_;
};

// Converts canvas coordinates (reference 1920x1080) to screen pixels; the UI sets the real mapping.
using CanvasToScreenFn = Vec2 (*)(Vec2);
void SetCanvasToScreen(CanvasToScreenFn fn);
Vec2 CanvasToScreen(Vec2 canvasPos);
