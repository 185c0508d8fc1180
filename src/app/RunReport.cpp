/*
 * Builds the run's JSON report from the live UI and the match recorder, and writes it to a file.
 * SceneFields walks the canvas roots, tests each button with a raycast at its centre and converts
 * that point to script coordinates; ToJson then lays the match's fields over the result.
 * WriteReport has the recorder take its live values first, so the engine and its scene must still
 * be up when it is called.
 */
#include "app/RunReport.h"

#include <cmath>
#include <fstream>
#include <map>

#include "match/MatchReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/system/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITree.h"

namespace {
// Screen pixels to the canvas coordinates of input scripts: the inverse of their mapping.
Vec2 ScriptCoordinates(Vec2 screen) {
    const Vec2 size = CurrentScreenSize();
    const float scale = size.y / 1080.0f;
    // A screen without height would make the division below meaningless, so the point goes back
    // unconverted.
    if (scale <= 0) return screen;
    // x is measured from the middle of the screen, so the centre is 960 at any aspect ratio. On
    // 1280x720 the scale is 2/3, and pixel (640, 360) becomes (960, 540).
    return {(screen.x - size.x / 2) / scale + 960.0f, screen.y / scale};
}

std::string VisibleText(GameObject* o) {
    std::string out;
    for (Text* t : o->GetComponentsInChildren<Text>()) {
        if (!t->enabled() || t->text().empty() || t->color.a <= 0.01f) continue;
        if (!out.empty()) out += " ";
        out += t->text();
    }
    return out;
}
}  // namespace

namespace RunReport {
Json SceneFields() {
    Json j;
    Engine& e = Engine::Get();
    j["scene"] = e.ActiveSceneName();
    j["scenesLoaded"] = e.ScenesLoaded();
    Json overlays = Json::array();
    Json buttons = Json::array();
    const Vec2 screen = CurrentScreenSize();
    for (Canvas* root : Canvas::Roots()) {
        VisitUI(
            root,
            [&](const UIVisit& v) {
                if (v.alpha <= 0.001f) return false;
                GameObject* o = v.obj;
                if (o->CompareTag("OverlayUI")) overlays.push_back(o->name());
                auto* button = o->GetComponent<Button>();
                auto* sw = o->GetComponent<Switch>();
                if (!button && !sw) return true;
                const RectF r = v.ScreenRect();
                // Leaves out empty rectangles and those wholly off the screen; one that is partly
                // on it is still listed.
                if (r.w <= 0 || r.h <= 0 || r.x + r.w < 0 || r.y + r.h < 0 || r.x > screen.x || r.y > screen.y) return true;
                const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
                bool reachable = false;
                // The topmost hit may be a child such as the label, which counts as the button
                // itself; anything else on top means a click would not arrive.
                if (GameObject* hit = EventSystem::RaycastTop(centre)) reachable = hit == o || hit->IsChildOf(o);
                const bool own = button ? button->IsInteractable() : sw->interactable;
                const Vec2 at = ScriptCoordinates(centre);
                Json b;
                b["name"] = o->name();
                b["text"] = VisibleText(o);
                b["x"] = std::lround(at.x);
                b["y"] = std::lround(at.y);
                b["interactable"] = own && v.interactable && reachable;
                buttons.push_back(std::move(b));
                return true;
            },
            [](const UIVisit&) {});
    }
    j["overlays"] = std::move(overlays);
    j["buttons"] = std::move(buttons);
    j["browser"] = Device::OpenedURLs();
    return j;
}

std::string ToJson() {
    Json j = SceneFields();
    Json match = Json::parse(MatchReport::Get().ToJson());
    // A key present in both takes the match's value but keeps its place among the scene fields.
    for (auto& [k, v] : match.items()) j[k] = v;
    return j.dump(2) + "\n";
}

bool WriteReport(const std::string& path) {
    MatchReport::Get().TakeLive();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson();
    // A short report sits in the stream's buffer: only the flush shows a full disk.
    out.flush();
    // One test covers a failed open, write and flush, because the stream keeps its error state.
    if (!out) {
        Log::Error("VESK| Cannot write the report " + path);
        return false;
    }
    return true;
}
}  // namespace RunReport
