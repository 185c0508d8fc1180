#pragma once
// The game's log. Lines go to stderr; tests can read back what was logged.
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Log {
enum class Level { Debug, Error };
void Write(Level level, std::string_view text);
inline void Debug(std::string_view text) { Write(Level::Debug, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }
template <class... A>
void Debugf(fmt::format_string<A...> f, A&&... a) { Write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Errorf(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

// Debug lines are printed only when verbose; errors always are. Every line is kept in memory
// (the last few thousand) so tests can assert on them.
void SetVerbose(bool on);
bool Verbose();
void SetQuiet(bool on);  // suppress printing entirely (tests)
const std::vector<std::string>& Recent();
void ClearRecent();
bool Contains(std::string_view needle);
}  // namespace Log
