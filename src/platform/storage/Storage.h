#pragma once
// The game's folders: a persistent data folder (preferences, the save file) and a cache folder
// (screenshots to share). Both are created on first use with mode 0700.
#include <filesystem>
#include <string>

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

// An advisory lock on a data folder (the file "tumbrix2.lock" inside it), held while the
// descriptor stays open and released by the kernel when the process ends, so a killed game never
// leaves it stuck. HeldElsewhere: another running copy of the game uses the folder.
enum class FolderLock { Locked, HeldElsewhere, Failed };
FolderLock LockFolder(const std::filesystem::path& folder, int& fd, std::string& error);
}  // namespace Storage
