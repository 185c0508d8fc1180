#pragma once
// Showing a saved file in the desktop's file manager through org.freedesktop.FileManager1
// ShowItems on the session bus, the file selected in its folder. Asked once per share (a button
// press), with a short wait for the answer; false when there is no bus or no file manager that
// answers, so the caller can open the folder another way.
#include <string>

namespace FileManagerBus {
// `file` is an absolute path; `address` a bus address (empty: $DBUS_SESSION_BUS_ADDRESS).
bool ShowItems(const std::string& file, const std::string& address = {}, int timeoutMs = 1000);
// "file:///a%20b/c.png" for "/a b/c.png": unreserved characters and '/' kept, the rest escaped.
std::string FileUri(const std::string& absolutePath);
}  // namespace FileManagerBus
