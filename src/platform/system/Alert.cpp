/*
 * Logs and records each message before the windowed check, so both happen even when no box is
 * shown or SDL fails to show one.
 */
#include "platform/system/Alert.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace Alert {
namespace {
bool g_windowed = false;
std::vector<std::string> g_shown;
}  // namespace

void SetWindowed(bool on) { g_windowed = on; }

void Show(std::string_view title, std::string_view text) {
    Log::Error(text);
    g_shown.emplace_back(text);
    if (!g_windowed) return;
    // SDL takes null-terminated strings, which a string_view does not guarantee.
    const std::string t(title), m(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t.c_str(), m.c_str(), nullptr) != 0)
        Log::Errorf("VESK| Alert: cannot show a message box: {}", SDL_GetError());
}

const std::vector<std::string>& Shown() { return g_shown; }
void ResetForTests() {
    g_shown.clear();
    g_windowed = false;
}
}  // namespace Alert
