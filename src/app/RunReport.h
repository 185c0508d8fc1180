#pragma once
// The report of a run (--report FILE): what any scene shows a tester, then the match's fields,
// then each subsystem's own field (ReportSections.h; null where it does not apply).
//
//   scene        the active scene at the end of the run
//   scenesLoaded every scene loaded, in order
//   overlays     open overlay roots (tagged "OverlayUI"), in drawing order
//   buttons      every visible button or switch: {name, text, x, y, interactable}, x and y its
//                centre in the coordinates an input script's "click X Y" takes, topmost last;
//                interactable means a click there presses it
//   browser      the addresses handed to the browser
// Same flags and input, same report, byte for byte.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace RunReport {
using Json = nlohmann::ordered_json;
// The scene-independent part alone (tests).
Json SceneFields();
std::string ToJson();
// Takes the live match's values, then writes the file; false (logged) when it cannot.
bool WriteReport(const std::string& path);
}  // namespace RunReport
