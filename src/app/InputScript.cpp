/*
 * Turns a script of timed lines into a list of input events sorted by time, and replays that list
 * against the running game. Parse builds the list, either from text given directly or from the
 * file LoadFile has read, and puts the cursor next_ back to the start. Apply is then called with
 * the current real time and hands on the events that have come due, moving the cursor forward, so
 * its times must not run backwards. Key and pointer events go straight to Input, while window
 * commands are queued for the caller to take.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/input/Input.h"
#include "platform/input/SdlEvents.h"

namespace {
// Null until SetCanvasToScreen is called, and CanvasToScreen uses its default mapping as long as
// it is null.
CanvasToScreenFn g_canvasToScreen = nullptr;

// A plain decimal number: digits with at most one point, an optional leading minus where allowed.
// No exponents, no hexadecimal, no "nan" or "inf": a script means what it says.
bool ParseDecimal(const std::string& s, bool allowNegative, double& out) {
    size_t i = 0;
    if (allowNegative && i < s.size() && s[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') digits = true;
        else if (s[i] == '.' && !point) point = true;
        else return false;
    }
    // At least one digit is required, so ".5" and "5." pass while "", "-" and "." are refused.
    if (!digits) return false;
    out = std::strtod(s.c_str(), nullptr);
    // A string of digits too long for a double becomes infinity, which is refused here.
    return std::isfinite(out);
}
}  // namespace

void SetCanvasToScreen(CanvasToScreenFn fn) { g_canvasToScreen = fn; }

Vec2 CanvasToScreen(Vec2 p) {
    if (g_canvasToScreen) return g_canvasToScreen(p);
    Vec2 screen = Input::ScreenSize();
    // Default mapping: the canvas matches the screen height, centred horizontally.
    float scale = screen.y / 1080.0f;
    // On a 1280x720 screen the scale is 0.667, so canvas (960, 540) gives (640, 360). On 1024x768
    // it is 0.711, and canvas x 0 lands at about -171, outside the screen.
    return {screen.x / 2 + (p.x - 960.0f) * scale, p.y * scale};
}

bool InputScript::Parse(const std::string& text, std::string& error, const std::string& sourceName) {
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Cutting the comment before splitting makes a comment-only line count as blank; lineNo
        // has already counted it, so error messages match the file.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        // Dropping the events read so far means a refused script leaves nothing for Apply to run.
        auto bad = [&](const std::string& why) {
            error = sourceName + " line " + std::to_string(lineNo) + ": " + why;
            events_.clear();
            return false;
        };
        double t = 0;
        if (!ParseDecimal(w[0], false, t))
            return bad("expected a time in seconds (a decimal number, 0 or more), got '" + w[0] + "'");
        if (w.size() < 2) return bad("a time needs a command after it");
        const std::string& command = w[1];
        if (command == "press" || command == "release" || command == "click") {
            double x = 0, y = 0;
            if (w.size() != 4 || !ParseDecimal(w[2], true, x) || !ParseDecimal(w[3], true, y))
                return bad("expected '" + command + " X Y' with X and Y canvas coordinates");
            Vec2 p{static_cast<float>(x), static_cast<float>(y)};
            // "3.0 click 960 540" therefore adds a Press at 3.0 and a Release at about 3.017, both
            // at the same point.
            if (command != "release") events_.push_back({InputScriptEvent::Kind::Press, t, "", p});
            // A click releases one frame later.
            if (command != "press")
                events_.push_back({InputScriptEvent::Kind::Release, command == "click" ? t + 1.0 / 60.0 : t, "", p});
            continue;
        }
        if (command == "minimize" || command == "restore") {
            if (w.size() != 2) return bad("expected '" + command + "' alone after the time");
            events_.push_back({command == "minimize" ? InputScriptEvent::Kind::Minimize : InputScriptEvent::Kind::Restore, t, "", {}});
            continue;
        }
        // The last word decides that this is a key line, so "2.0 Left Alt down" joins words 1 and
        // 2 into "Left Alt".
        if (w.size() >= 3 && (w.back() == "down" || w.back() == "up")) {
            // A key name may have spaces ("Left Alt", "Keypad Enter").
            std::string written = command;
            for (size_t k = 2; k + 1 < w.size(); ++k) written += " " + w[k];
            const std::string key = Input::CanonicalKeyName(written);
            if (key.empty()) return bad("unknown key '" + written + "' (SDL key names, such as M, Space, Return, Left)");
            events_.push_back({w.back() == "down" ? InputScriptEvent::Kind::KeyDown : InputScriptEvent::Kind::KeyUp, t, key, {}});
            continue;
        }
        if (w.size() == 3) return bad("expected 'down' or 'up' after the key, got '" + w[2] + "'");
        return bad("unknown command '" + command + "': expected 'SECONDS KEY down|up' or 'SECONDS press|release|click X Y' or 'SECONDS minimize|restore'");
    }
    // Lines may be written in any time order. The sort must be stable so that events with equal
    // times keep the order in which they were written.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.time < b.time; });
    return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    const std::string name = "input script " + path;
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer; the regular-file
    // check below then refuses it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot read " + name + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checking the open descriptor rather than the path guarantees that the file examined is the
    // one read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = name + " is not a regular file";
        return false;
    }
    if (st.st_size > static_cast<off_t>(kMaxFileBytes)) {
        close(fd);
        error = name + " is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
        return false;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        // The size is tested again while reading because the file can grow after fstat. The test
        // for a negative n comes first, so the cast only sees valid counts.
        if (n < 0 || text.size() + static_cast<size_t>(n) > kMaxFileBytes) {
            close(fd);
            error = n < 0 ? "cannot read " + name + ": " + std::strerror(errno) : name + " is too large";
            return false;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return Parse(text, error, name);
}

void InputScript::Apply(double realTime) {
    // The small tolerance absorbs rounding in the summed frame times, so an event at 1.0 still
    // fires when sixty frames add up to a hair less. After a long frame, several events can fire
    // in one call.
    while (next_ < events_.size() && events_[next_].time <= realTime + 1e-9) {
        const auto& e = events_[next_++];
        switch (e.kind) {
            case InputScriptEvent::Kind::KeyDown:
                Input::PressKey(e.key);
                break;
            case InputScriptEvent::Kind::KeyUp:
                Input::ReleaseKey(e.key);
                break;
            case InputScriptEvent::Kind::Press:
                Input::PointerDown(0, CanvasToScreen(e.canvasPos));
                break;
            case InputScriptEvent::Kind::Release:
                // A press and its release in the same frame would be lost; keep one frame between.
                if (!Input::Pointers().empty() && Input::Pointers()[0].id == 0 &&
                    Input::Pointers()[0].pressedThisFrame) {
                    // Stepping the cursor back makes the next call try this release again, and
                    // returning holds back the later events so the order is kept. If one frame
                    // jumps from 2.99 to 3.05, a click at 3.0 has both halves due, and its release
                    // waits here.
                    --next_;
                    return;
                }
                Input::PointerUp(0, CanvasToScreen(e.canvasPos));
                break;
            case InputScriptEvent::Kind::Minimize:
            case InputScriptEvent::Kind::Restore:
                // GameLoop::Run takes this queue right after Apply, then either drives the real
                // window or, when headless, feeds itself the matching window event.
                windowCommands_.push_back(e.kind);
                break;
        }
    }
}
