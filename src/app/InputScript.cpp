#include "app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/input/Input.h"

namespace {
CanvasToScreenFn g_canvasToScreen = nullptr;

bool ParseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

void SetCanvasToScreen(CanvasToScreenFn fn) { g_canvasToScreen = fn; }

Vec2 CanvasToScreen(Vec2 p) {
    if (g_canvasToScreen) return g_canvasToScreen(p);
    Vec2 screen = Input::ScreenSize();
    // Default mapping: the canvas matches the screen height, centred horizontally.
    float scale = screen.y / 1080.0f;
    return {screen.x / 2 + (p.x - 960.0f) * scale, p.y * scale};
}

bool InputScript::Parse(const std::string& text, std::string& error) {
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) {
            error = "input script line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        double t = 0;
        if (!ParseNumber(w[0], t) || t < 0) return bad("expected a time in seconds, got '" + w[0] + "'");
        if (w.size() == 4 && (w[1] == "press" || w[1] == "release" || w[1] == "click")) {
            double x = 0, y = 0;
            if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y)) return bad("expected X Y canvas coordinates");
            Vec2 p{static_cast<float>(x), static_cast<float>(y)};
            if (w[1] != "release") events_.push_back({InputScriptEvent::Kind::Press, t, "", p});
            // A click releases one frame later.
            if (w[1] != "press")
                events_.push_back({InputScriptEvent::Kind::Release, w[1] == "click" ? t + 1.0 / 60.0 : t, "", p});
        } else if (w.size() == 3 && (w[2] == "down" || w[2] == "up")) {
            events_.push_back({w[2] == "down" ? InputScriptEvent::Kind::KeyDown : InputScriptEvent::Kind::KeyUp, t,
                               w[1], {}});
        } else {
            return bad("expected 'SECONDS KEY down|up' or 'SECONDS press|release|click X Y'");
        }
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.time < b.time; });
    return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read input script '" + path + "'";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), error);
}

void InputScript::Apply(double realTime) {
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
                    --next_;
                    return;
                }
                Input::PointerUp(0, CanvasToScreen(e.canvasPos));
                break;
        }
    }
}
