/*
 * Sends notices to the desktop's notification server and routes clicks on them back to one
 * callback. A single backend is installed at a time: a recording one at first, or a D-Bus one once
 * UseDBusBackend has connected and registered. Show queues a call and keeps its pending reply in
 * the slot's state; Pump later reads the reply, learns the server's id and carries out a close
 * that had to wait for it. Signals pass through Filter, which maps ids back to slots. The callback
 * and the call record live outside the backends, so they survive a switch.
 */
#include "platform/system/Notifications.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/core/Log.h"

namespace Notifications {
namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";

// Shared by the null backends, so replacing one keeps the record; ResetForTests clears it.
std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}
std::function<void(int)>& Activated() {
    static std::function<void(int)> fn;
    return fn;
}

class NullBackend : public Backend {
public:
    // With available false this stands in for a service that is off; it still records what it is
    // asked.
    explicit NullBackend(bool available) : available_(available) {}
    bool Available() const override { return available_; }
    void Show(int slot, const Notice& notice) override { Calls().push_back({Call::Kind::Show, slot, notice}); }
    void Close(int slot) override { Calls().push_back({Call::Kind::Close, slot, {}}); }

private:
    bool available_;
};

// Appends one "sv" dictionary entry whose variant is a string.
void AppendStringHint(DBusMessageIter* dict, const char* key, const char* value) {
    DBusMessageIter entry, variant;
    // Containers nest and must be closed in reverse order of opening. A dictionary entry takes no
    // signature of its own, while a variant must name its content type.
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

void AppendByteHint(DBusMessageIter* dict, const char* key, unsigned char value) {
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    // The notification specification defines urgency as a byte, so the variant is "y" and not an
    // integer type.
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "y", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BYTE, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

// "image-data": (iiibiiay) width, height, rowstride, has alpha, bits per sample, channels, pixels.
void AppendImageHint(DBusMessageIter* dict, const Notice& n) {
    const char* key = "image-data";
    DBusMessageIter entry, variant, st, bytes;
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "(iiibiiay)", &variant);
    dbus_message_iter_open_container(&variant, DBUS_TYPE_STRUCT, nullptr, &st);
    // Rows are packed without padding at four bytes a pixel: a 64 x 64 icon has a stride of 256
    // and 16384 bytes of pixels.
    const dbus_int32_t w = n.iconWidth, h = n.iconHeight, stride = n.iconWidth * 4, bits = 8, channels = 4;
    // D-Bus booleans are appended from a 32-bit dbus_bool_t; the address of a C++ bool would give
    // libdbus too few bytes to read.
    const dbus_bool_t alpha = TRUE;
    dbus_message_iter_append_basic(&st, DBUS_TYPE_INT32, &w);
    dbus_message_iter_append_basic(&st, DBUS_TYPE_INT32, &h);
    dbus_message_iter_append_basic(&st, DBUS_TYPE_INT32, &stride);
    dbus_message_iter_append_basic(&st, DBUS_TYPE_BOOLEAN, &alpha);
    dbus_message_iter_append_basic(&st, DBUS_TYPE_INT32, &bits);
    dbus_message_iter_append_basic(&st, DBUS_TYPE_INT32, &channels);
    dbus_message_iter_open_container(&st, DBUS_TYPE_ARRAY, "y", &bytes);
    const unsigned char* data = n.iconRgba.data();
    // libdbus wants the address of the data pointer here, and the element count rather than a null
    // terminator.
    dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, static_cast<int>(n.iconRgba.size()));
    dbus_message_iter_close_container(&st, &bytes);
    dbus_message_iter_close_container(&variant, &st);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

// Owns a private, registered connection and the state of each slot. The object's address is given
// to libdbus as the filter's user data, so it must stay in place until the destructor removes the
// filter.
class DBusBackend : public Backend {
public:
    explicit DBusBackend(DBusConnection* c) : conn_(c) {
        dbus_connection_set_exit_on_disconnect(conn_, FALSE);
        dbus_connection_add_filter(conn_, &DBusBackend::Filter, this, nullptr);
        // No error argument: the rule is sent without waiting for the bus to confirm it.
        dbus_bus_add_match(conn_, "type='signal',interface='org.freedesktop.Notifications'", nullptr);
        // A zero timeout moves whatever the socket can take now, so the queued match rule starts
        // on its way without blocking.
        dbus_connection_read_write(conn_, 0);
    }
    ~DBusBackend() override {
        for (auto& [slot, s] : slots_) {
            if (s.pending) {
                // Cancelling stops libdbus from tracking the reply; the reference this slot holds
                // must still be released.
                dbus_pending_call_cancel(s.pending);
                dbus_pending_call_unref(s.pending);
            }
        }
        // The filter goes first, since it carries a pointer to this object. Flushing then writes
        // out queued calls, such as a last CloseNotification, before the close; a private
        // connection must be closed before its last reference is dropped.
        dbus_connection_remove_filter(conn_, &DBusBackend::Filter, this);
        dbus_connection_flush(conn_);
        dbus_connection_close(conn_);
        dbus_connection_unref(conn_);
    }

    bool Available() const override { return available_; }

    void Show(int slot, const Notice& n) override {
        if (!available_) return;
        // Creates the slot's state on first use, with id 0 and nothing pending.
        SlotState& s = slots_[slot];
        DBusMessage* m = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
        if (!m) return;
        const char* app = kAppName;
        // An id of 0 asks for a new notice, another id replaces that notice in place: if the slot
        // shows notice 17, 17 is sent.
        const dbus_uint32_t replaces = s.id;
        const char* icon = kAppIcon;
        const char* summary = n.title.c_str();
        const char* body = n.message.c_str();
        // -1 leaves the time on screen to the server.
        const dbus_int32_t timeout = -1;
        DBusMessageIter args, actions, hints;
        dbus_message_iter_init_append(m, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
        // Actions are a flat list of key and label pairs. "default" is the key for a click on the
        // notice itself, and Filter compares against it.
        const char* action[] = {"default", "Open Tumbrix 2"};
        for (const char* a : action) dbus_message_iter_append_basic(&actions, DBUS_TYPE_STRING, &a);
        dbus_message_iter_close_container(&args, &actions);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
        AppendStringHint(&hints, "desktop-entry", kDesktopEntry);
        AppendByteHint(&hints, "urgency", 1);
        // The pixel count must match the size exactly, because the stride is computed from the
        // width; otherwise the notice goes out without its image. Widening to size_t before
        // multiplying keeps large sizes from overflowing int.
        if (n.iconWidth > 0 && n.iconHeight > 0 && n.iconRgba.size() == static_cast<size_t>(n.iconWidth) * n.iconHeight * 4)
            AppendImageHint(&hints, n);
        dbus_message_iter_close_container(&args, &hints);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
        if (s.pending) {  // a newer notice replaces the one still on its way
            dbus_pending_call_cancel(s.pending);
            dbus_pending_call_unref(s.pending);
            s.pending = nullptr;
        }
        // Showing the slot again overrides a Close that was still waiting for the earlier reply.
        s.closeWhenKnown = false;
        // libdbus can report success and still leave the pending call null when the connection is
        // gone, so both are checked.
        if (!dbus_connection_send_with_reply(conn_, m, &s.pending, DBUS_TIMEOUT_USE_DEFAULT) || !s.pending) {
            Log::Error("VESK| Notifications: could not send a notice on the session bus");
            s.pending = nullptr;
        }
        // The connection keeps its own reference to a queued message.
        dbus_message_unref(m);
        dbus_connection_read_write(conn_, 0);
    }

    void Close(int slot) override {
        auto it = slots_.find(slot);
        if (it == slots_.end()) return;
        SlotState& s = it->second;
        if (s.pending) {
            s.closeWhenKnown = true;  // closed as soon as the server says which notice it is
            return;
        }
        // An id of 0 means the slot shows nothing, so closing twice sends one call.
        if (s.id) SendClose(s.id);
        s.id = 0;
    }

    // Works in a fixed order: socket traffic, dispatch (which runs Filter and completes pending
    // calls), replies, then clicks.
    void Pump() override {
        dbus_connection_read_write(conn_, 0);
        // Each dispatch handles at most one message, so this repeats until the incoming queue is
        // empty.
        while (dbus_connection_dispatch(conn_) == DBUS_DISPATCH_DATA_REMAINS) {
        }
        for (auto& [slot, s] : slots_) {
            if (!s.pending || !dbus_pending_call_get_completed(s.pending)) continue;
            // Stealing passes ownership of the reply to this code, which releases it below.
            DBusMessage* reply = dbus_pending_call_steal_reply(s.pending);
            dbus_pending_call_unref(s.pending);
            s.pending = nullptr;
            if (!reply) continue;
            if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR) {
                const char* name = dbus_message_get_error_name(reply);
                Log::Errorf("VESK| Notifications: no notification server on the session bus ({}); reminders are off",
                            name ? name : "error");
                // Nothing sets this back to true, so later Show calls on this backend return at
                // once.
                available_ = false;
            } else {
                dbus_uint32_t id = 0;
                DBusError err;
                dbus_error_init(&err);
                if (dbus_message_get_args(reply, &err, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) s.id = id;
                dbus_error_free(&err);
                // Carries out a Close that came before the id was known: Show(2), Close(2), then a
                // reply with id 41 sends CloseNotification(41) and leaves the slot empty.
                if (s.closeWhenKnown && s.id) {
                    SendClose(s.id);
                    s.id = 0;
                }
                s.closeWhenKnown = false;
            }
            dbus_message_unref(reply);
        }
        // Callbacks run only after dispatch and the slot loop, so one that calls Show or Close
        // does not change slots_ during the loop. Each click is removed before its callback runs,
        // the latest first.
        while (!clicked_.empty()) {
            const int slot = clicked_.back();
            clicked_.pop_back();
            RunActivated(slot);
        }
    }

private:
    struct SlotState {
        dbus_uint32_t id = 0;  // the server's id of what the slot shows (0: nothing)
        DBusPendingCall* pending = nullptr;
        // Set by Close while a reply is pending; the next Show clears it, as does Pump after a
        // reply that is not an error.
        bool closeWhenKnown = false;
    };

    void SendClose(dbus_uint32_t id) {
        DBusMessage* m = dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification");
        if (!m) return;
        dbus_message_append_args(m, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        // No answer is wanted, so there is no pending call to track.
        dbus_message_set_no_reply(m, TRUE);
        dbus_connection_send(conn_, m, nullptr);
        dbus_message_unref(m);
        dbus_connection_read_write(conn_, 0);
    }

    // Gives -1 for ids that belong to no slot, such as other programs' notices. Id 0 is refused
    // because empty slots hold it.
    int SlotOf(dbus_uint32_t id) const {
        for (const auto& [slot, s] : slots_)
            if (id && s.id == id) return slot;
        return -1;
    }

    // Static because libdbus calls it through a C function pointer, with the backend passed as
    // self. It runs inside dispatch, so it only records what happened and leaves callbacks to
    // Pump.
    static DBusHandlerResult Filter(DBusConnection*, DBusMessage* m, void* self) {
        auto* b = static_cast<DBusBackend*>(self);
        if (dbus_message_is_signal(m, kInterface, "ActionInvoked")) {
            dbus_uint32_t id = 0;
            const char* action = nullptr;
            DBusError err;
            dbus_error_init(&err);
            if (dbus_message_get_args(m, &err, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action, DBUS_TYPE_INVALID)) {
                const int slot = b->SlotOf(id);
                if (slot >= 0 && action && std::string(action) == "default") b->clicked_.push_back(slot);
            }
            dbus_error_free(&err);
            return DBUS_HANDLER_RESULT_HANDLED;
        }
        if (dbus_message_is_signal(m, kInterface, "NotificationClosed")) {
            dbus_uint32_t id = 0, reason = 0;
            DBusError err;
            dbus_error_init(&err);
            if (dbus_message_get_args(m, &err, DBUS_TYPE_UINT32, &id, DBUS_TYPE_UINT32, &reason, DBUS_TYPE_INVALID)) {
                const int slot = b->SlotOf(id);
                // The server has dropped this notice, so the next Show must ask for a new one
                // instead of replacing a dead id.
                if (slot >= 0) b->slots_[slot].id = 0;
            }
            dbus_error_free(&err);
            return DBUS_HANDLER_RESULT_HANDLED;
        }
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }

    DBusConnection* conn_;
    bool available_ = true;
    std::map<int, SlotState> slots_;
    // Slots whose notices were clicked, filled by Filter and emptied by Pump.
    std::vector<int> clicked_;
};

std::unique_ptr<Backend>& Slot() {
    // Starting with a null backend means Current has an object to return before any Use call.
    static std::unique_ptr<Backend> b = std::make_unique<NullBackend>(true);
    return b;
}
}  // namespace

// The reference is valid only until the backend is next replaced, so fetch it anew rather than
// keeping it.
Backend& Current() { return *Slot(); }

void UseNullBackend() { Slot() = std::make_unique<NullBackend>(true); }

bool UseDBusBackend(const std::string& address) {
    std::string addr = address;
    if (addr.empty())
        if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS")) addr = env;
    // Shared failure exit: logs the reason, installs an unavailable null backend and returns false
    // for the caller to pass on.
    auto off = [](const std::string& why) {
        Log::Error("VESK| Notifications: " + why + "; reminders are off");
        Slot() = std::make_unique<NullBackend>(false);
        return false;
    };
    if (addr.empty()) return off("no session bus");
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* c = dbus_connection_open_private(addr.c_str(), &err);
    if (!c) {
        std::string why = std::string("cannot reach the session bus: ") + (err.message ? err.message : "unknown error");
        dbus_error_free(&err);
        return off(why);
    }
    // The bus's greeting, once at start-up (a local socket answers at once).
    if (!dbus_bus_register(c, &err)) {
        std::string why = std::string("the session bus refused us: ") + (err.message ? err.message : "unknown error");
        dbus_error_free(&err);
        dbus_connection_close(c);
        dbus_connection_unref(c);
        return off(why);
    }
    // The backend takes over the connection and closes it when it is replaced.
    Slot() = std::make_unique<DBusBackend>(c);
    return true;
}

void SetOnActivated(std::function<void(int)> fn) { Activated() = std::move(fn); }

void RunActivated(int slot) {
    // Without a callback the click is ignored.
    if (Activated()) Activated()(slot);
}

const std::vector<Call>& NullCalls() { return Calls(); }

void ResetForTests() {
    Slot() = std::make_unique<NullBackend>(true);
    Calls().clear();
    Activated() = nullptr;
}
}  // namespace Notifications
