#pragma once
// Messages the player must see: logged always, and in a windowed run also shown in a message box
// over the game window (a headless run only logs them).
#include <string>
#include <string_view>
#include <vector>

namespace Alert {
// Windowed runs turn the message box on once the video system is up.
void SetWindowed(bool on);
// Logs `text` as an error line and, in a window, shows it in a message box titled `title`.
void Show(std::string_view title, std::string_view text);
// Every message shown this run, in order (tests).
const std::vector<std::string>& Shown();
void ResetForTests();
}  // namespace Alert
