/*
 * Creates a uniquely named folder under the system's temporary folder and deletes it with all its
 * contents when the object goes out of scope.
 */
#pragma once
// A private, empty data folder for one test; removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

class StorageTestFolder {
public:
    StorageTestFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tumbrix-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so tmpl holds the real name afterwards. On failure
        // the path stays empty, and the destructor then removes nothing.
        path_ = mkdtemp(tmpl.data()) ? std::filesystem::path(tmpl) : std::filesystem::path();
    }
    ~StorageTestFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder while the other object still uses it.
    StorageTestFolder(const StorageTestFolder&) = delete;
    StorageTestFolder& operator=(const StorageTestFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
