#pragma once
// A log of what each frame did, for finding the frames that take too long (--frame-log FILE,
// read by tools/frame_times.py). One JSON line a frame: its wall time and the main thread's CPU
// time (a frame whose wall time far exceeds its CPU time waited for the machine, not for us), how
// the time split between the frame's stages, and the pieces of work worth naming (a picture
// painted, waited for, uploaded; a glyph atlas made; a screen built), the largest by name.
//
// Off unless opened: every hook is one test of a flag, and nothing is timed or kept.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace FrameLog {
inline bool g_on = false;
inline bool On() { return g_on; }

// Starts logging to path (false, with the log left off, when it cannot be written). Lines are
// written as frames end; Close() (or the process's exit) flushes them.
bool Open(const std::string& path);
void Close();
// What the game is doing, asked once a frame (the scene and the match's phase).
void SetPhaseSource(std::function<std::string()> source);

// The frame's edges, from the main loop: BeginFrame once it is the frame's turn (after pacing),
// EndFrame once it is done, with the time since the previous frame began.
void BeginFrame();
void EndFrame(double intervalMs);
// Closes the stage running since the frame began or the last Stage call, naming it.
void Stage(const char* name);

// A piece of work on the main thread: kind is a fixed word ("paint", "wait", "upload", ...),
// what names the piece (a picture's key). Time spent in a Work nested inside another is counted
// for the inner one only.
void Add(const char* kind, double ms, std::string_view what);
class Work {
public:
    Work(const char* kind, std::string_view what) {
        if (On()) Begin(kind, what);
    }
    ~Work() {
        if (kind_) End();
    }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

private:
    void Begin(const char* kind, std::string_view what);
    void End();
    const char* kind_ = nullptr;
    std::string what_;
    std::chrono::steady_clock::time_point start_;
    double childMs_ = 0;
    Work* outer_ = nullptr;
};
}  // namespace FrameLog
