/*
 * Stores each line in a bounded in-memory history before deciding whether to print it, so Recent
 * and Contains also see lines that quiet mode or a non-verbose run keeps off stderr.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>

namespace Log {
namespace {
bool g_verbose = false;
bool g_quiet = false;
std::vector<std::string> g_recent;
constexpr size_t kKeep = 4000;
}  // namespace

void Write(Level level, std::string_view text) {
    // Dropping 2000 lines at once means the front erase runs once per 2000 writes when full.
    if (g_recent.size() >= kKeep) g_recent.erase(g_recent.begin(), g_recent.begin() + kKeep / 2);
    g_recent.emplace_back(text);
    if (g_quiet) return;
    if (level == Level::Error || g_verbose) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}
void SetVerbose(bool on) { g_verbose = on; }
bool Verbose() { return g_verbose; }
void SetQuiet(bool on) { g_quiet = on; }
const std::vector<std::string>& Recent() { return g_recent; }
void ClearRecent() { g_recent.clear(); }
bool Contains(std::string_view needle) {
    for (auto& l : g_recent)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}
}  // namespace Log
