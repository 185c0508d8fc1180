#pragma once
// The game's folders: a persistent data folder (preferences, the save file) and a cache folder
// (screenshots to share). Both are created on first use with mode 0700.
#include <filesystem>

namespace Storage {
// $XDG_DATA_HOME/tumbrix2, or ~/.local/share/tumbrix2; the --data-dir override when set.
std::filesystem::path DataFolder();
// $XDG_CACHE_HOME/tumbrix2, or ~/.cache/tumbrix2; the --cache-dir override when set.
std::filesystem::path CacheFolder();
// An empty path goes back to the default location.
void SetDataFolder(const std::filesystem::path& folder);
void SetCacheFolder(const std::filesystem::path& folder);
// Creates the folder and any missing parents (mode 0700). Logs and returns false on failure.
bool EnsureFolder(const std::filesystem::path& folder);
}  // namespace Storage
