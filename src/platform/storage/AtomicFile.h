#pragma once
// Crash-safe file writing shared by the preference store and the save file: the bytes go to a new
// temporary file of this process in the same folder (created exclusively, never through a link), are flushed to disk, and replace the old file by rename,
// so a crash or power loss leaves either the old file or the new one, never a torn one.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Storage {
// Writes `bytes` to `path` atomically. With keepBackup the previous file is kept as
// "<name>.bak" (linked or copied first, so `path` itself never goes missing). On failure the old
// file is untouched, *error (if given) says why, and false is returned.
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes, bool keepBackup,
                     std::string* error = nullptr);

// Reads a whole file. False (with *error) when it does not exist or cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* error = nullptr);

// Moves a damaged file aside as "<name>.corrupt", or "<name>.corrupt-YYYYMMDD-HHMMSS" when that
// name is taken, and returns the new path (empty when it could not be moved).
std::filesystem::path KeepCorruptFile(const std::filesystem::path& path);

// Writes `bytes` to a new "<name>.corrupt[-stamp]" file beside `path` (never over an existing one)
// and returns its path (empty when it could not be written). The original stays in place.
std::filesystem::path KeepCopyAside(const std::filesystem::path& path, std::string_view bytes);

// Writes a whole file in place (reports, screenshots): false with *error when any byte could not be
// written, so a full disk is reported rather than taken for success.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Removes the temporary files ("*.tmp-<pid>-<n>") a killed copy of the game left in `folder`.
// Only safe while holding the folder's lock.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// Test hook: when on, AtomicWriteFile stops right before the rename, as if the game died there.
void SimulateCrashBeforeRenameForTests(bool on);
// Test hook: sees the bytes of every atomic write just before they would replace the old file.
using WriteObserver = std::function<void(const std::filesystem::path& path, std::string_view bytes)>;
void ObserveWritesForTests(WriteObserver observer);
}  // namespace Storage
