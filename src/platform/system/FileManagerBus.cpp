/*
 * Builds a file URI from an absolute path and sends it to the desktop's file manager over a bus
 * connection that lives for one call. ShowItems settles the address, opens and registers the
 * connection, sends the request, blocks for the answer and closes the connection again. No state
 * outlives the call, and timeoutMs bounds the wait for the reply.
 */
#include "platform/system/FileManagerBus.h"

#include <dbus/dbus.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace FileManagerBus {
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file://";
    // Unsigned bytes keep the hex index within 0..15: UTF-8 "é" is the bytes C3 A9 and becomes
    // "%C3%A9".
    for (unsigned char c : path) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~' || c == '/';
        if (keep) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

bool ShowItems(const std::string& file, const std::string& address, int timeoutMs) {
    if (file.empty() || file[0] != '/') return false;
    std::string addr = address;
    if (addr.empty())
        if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS")) addr = env;
    if (addr.empty()) return false;
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* c = dbus_connection_open_private(addr.c_str(), &err);
    if (!c) {
        dbus_error_free(&err);
        return false;
    }
    // Losing the bus must not make libdbus end the process.
    dbus_connection_set_exit_on_disconnect(c, FALSE);
    bool shown = false;
    // The bus takes method calls only from a connection that has registered.
    if (dbus_bus_register(c, &err)) {
        DBusMessage* m = dbus_message_new_method_call("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                      "org.freedesktop.FileManager1", "ShowItems");
        if (m) {
            const std::string uri = FileUri(file);
            const char* item = uri.c_str();
            const char* startup = "";
            DBusMessageIter args, list;
            dbus_message_iter_init_append(m, &args);
            dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &list);
            dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &item);
            dbus_message_iter_close_container(&args, &list);
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &startup);
            DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, m, timeoutMs, &err);
            // An error reply also comes back as null, with its name in err.
            if (reply) {
                shown = true;
                dbus_message_unref(reply);
            } else {
                Log::Debugf("VESK| ShowItems: no file manager on the session bus ({})", err.name ? err.name : "error");
            }
            dbus_message_unref(m);
        }
    }
    // Freeing an unset error does nothing, so success and failure share this exit.
    dbus_error_free(&err);
    dbus_connection_close(c);
    dbus_connection_unref(c);
    return shown;
}
}  // namespace FileManagerBus
