// The desktop notification backend against a stand-in notification server on a private bus.
#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/system/Notifications.h"
#include "support/PrivateBus.h"

namespace {
// Answers Notify with ids 1, 2, ... and records what it was sent.
struct FakeServer {
    // One Notify call as it arrived. A replaces of 0 asks for a new notification, and imageWidth
    // stays 0 when no image-data hint was sent.
    struct Notify {
        std::string app, icon, summary, body;
        dbus_uint32_t replaces = 0;
        std::vector<std::string> actions, hintKeys;
        int imageWidth = 0;
    };
    DBusConnection* conn = nullptr;
    std::vector<Notify> notifies;
    std::vector<dbus_uint32_t> closed;
    // Starts at 1 because 0 in the replaces field means that nothing is replaced.
    dbus_uint32_t nextId = 1;

    explicit FakeServer(const std::string& address) {
        DBusError err;
        dbus_error_init(&err);
        // A private connection is not shared with other users of the same address in this process,
        // so the server and the backend really talk through the bus.
        conn = dbus_connection_open_private(address.c_str(), &err);
        // A connection opened by address has to register with the bus before it can request a
        // name.
        if (!conn || !dbus_bus_register(conn, &err)) return;
        dbus_bus_request_name(conn, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err);
        dbus_error_free(&err);
    }
    // libdbus requires a private connection to be closed before its last reference is dropped.
    ~FakeServer() {
        if (!conn) return;
        dbus_connection_close(conn);
        dbus_connection_unref(conn);
    }
    // Takes in whatever has arrived without blocking, answers it and flushes. Messages of other
    // kinds are dropped. The connection must be open.
    void Pump() {
        dbus_connection_read_write(conn, 0);
        while (DBusMessage* m = dbus_connection_pop_message(conn)) {
            if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
                Notify n;
                DBusMessageIter it;
                dbus_message_iter_init(m, &it);
                // Reads one string and steps past it, so the calls below must follow the argument
                // order of Notify; replaces, a number between app and icon, is read by hand.
                auto str = [&](std::string& out) {
                    const char* s = nullptr;
                    dbus_message_iter_get_basic(&it, &s);
                    out = s ? s : "";
                    dbus_message_iter_next(&it);
                };
                str(n.app);
                dbus_message_iter_get_basic(&it, &n.replaces);
                dbus_message_iter_next(&it);
                str(n.icon);
                str(n.summary);
                str(n.body);
                DBusMessageIter arr;
                dbus_message_iter_recurse(&it, &arr);
                // Past the last element the type is no longer a string, so an empty list ends the
                // loop at once.
                while (dbus_message_iter_get_arg_type(&arr) == DBUS_TYPE_STRING) {
                    const char* s = nullptr;
                    dbus_message_iter_get_basic(&arr, &s);
                    n.actions.push_back(s);
                    dbus_message_iter_next(&arr);
                }
                // Recursing into the array did not move the outer iterator, so it is stepped here
                // to reach the hints.
                dbus_message_iter_next(&it);
                dbus_message_iter_recurse(&it, &arr);
                while (dbus_message_iter_get_arg_type(&arr) == DBUS_TYPE_DICT_ENTRY) {
                    DBusMessageIter entry, variant;
                    dbus_message_iter_recurse(&arr, &entry);
                    const char* key = nullptr;
                    dbus_message_iter_get_basic(&entry, &key);
                    // Copies the key, since the pointer belongs to the message, which is released
                    // at the end of the loop.
                    n.hintKeys.push_back(key);
                    dbus_message_iter_next(&entry);
                    dbus_message_iter_recurse(&entry, &variant);
                    if (std::string(key) == "image-data") {
                        DBusMessageIter st;
                        // The width is the first field of the image structure and the only one the
                        // test needs.
                        dbus_message_iter_recurse(&variant, &st);
                        dbus_int32_t w = 0;
                        dbus_message_iter_get_basic(&st, &w);
                        n.imageWidth = w;
                    }
                    dbus_message_iter_next(&arr);
                }
                notifies.push_back(n);
                // A replacement keeps its id and uses up no new one: the first call gets 1, and a
                // call replacing 1 gets 1 again while nextId stays 2.
                const dbus_uint32_t id = n.replaces ? n.replaces : nextId++;
                DBusMessage* reply = dbus_message_new_method_return(m);
                dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                dbus_connection_send(conn, reply, nullptr);
                dbus_message_unref(reply);
            } else if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "CloseNotification")) {
                dbus_uint32_t id = 0;
                dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                closed.push_back(id);
            }
            // Popping handed over a reference to the message, so each one is released here,
            // whichever branch it took.
            dbus_message_unref(m);
        }
        dbus_connection_flush(conn);
    }
    void Click(dbus_uint32_t id) {
        DBusMessage* s = dbus_message_new_signal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
        // Needs a variable because libdbus takes the address of the string pointer. The key
        // matches the first action the notice offers.
        const char* action = "default";
        dbus_message_append_args(s, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action, DBUS_TYPE_INVALID);
        dbus_connection_send(conn, s, nullptr);
        dbus_message_unref(s);
        dbus_connection_flush(conn);
    }
};

// Pumps both sides until the condition holds (or two seconds pass).
bool PumpUntil(FakeServer* server, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        // Without a server only the backend is pumped, which is how the test with nobody to answer
        // uses it.
        if (server) server->Pump();
        Notifications::Current().Pump();
        // Asked after both sides have moved, so the condition is tested at least once on fresh
        // state.
        if (done()) return true;
    }
    return false;
}

Notifications::Notice Reminder(const std::string& title) {
    Notifications::Notice n;
    n.title = title;
    n.message = "Collect it now!";
    n.iconName = "star";
    n.iconWidth = n.iconHeight = 2;
    // 2 x 2 pixels of 4 bytes each make 16, so the buffer has to grow with the icon's size.
    n.iconRgba.assign(16, 200);
    return n;
}

class NotificationsDBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // Skipping in SetUp keeps the test body from running against a bus that never started.
        if (bus.address.empty()) GTEST_SKIP() << "dbus-daemon is not available";
    }
    // The bus is a member and outlives this call, so the backend is reset while its bus still
    // exists.
    void TearDown() override { Notifications::ResetForTests(); }
    PrivateBus bus;
};

TEST_F(NotificationsDBusTest, NotifyReplacesItsSlotClosesAndHearsTheClick) {
    FakeServer server(bus.address);
    ASSERT_TRUE(server.conn);
    ASSERT_TRUE(Notifications::UseDBusBackend(bus.address));
    ASSERT_TRUE(Notifications::Current().Available());
    int clicked = -1;
    Notifications::SetOnActivated([&](int slot) { clicked = slot; });

    Notifications::Current().Show(2, Reminder("Daily Reward is ready to claim!"));
    ASSERT_TRUE(PumpUntil(&server, [&] { return server.notifies.size() == 1; }));
    // Points into the vector, which the next Notify may reallocate, so it must not be used after
    // the second Show.
    const auto& first = server.notifies[0];
    EXPECT_EQ(first.app, "Tumbrix 2");
    EXPECT_EQ(first.icon, "tumbrix2");
    EXPECT_EQ(first.summary, "Daily Reward is ready to claim!");
    EXPECT_EQ(first.body, "Collect it now!");
    EXPECT_EQ(first.replaces, 0u);
    ASSERT_GE(first.actions.size(), 2u);
    EXPECT_EQ(first.actions[0], "default");
    EXPECT_NE(std::find(first.hintKeys.begin(), first.hintKeys.end(), "desktop-entry"), first.hintKeys.end());
    EXPECT_EQ(first.imageWidth, 2);

    // The reply gives the id; the same slot shown again replaces it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    PumpUntil(&server, [&] { return std::chrono::steady_clock::now() > until; });  // the reply arrives
    Notifications::Current().Show(2, Reminder("Daily Reward is ready to claim!"));
    ASSERT_TRUE(PumpUntil(&server, [&] { return server.notifies.size() == 2; }));
    EXPECT_EQ(server.notifies[1].replaces, 1u);

    // The server knows only its id, 1, and the callback must turn that back into slot 2.
    server.Click(1);
    ASSERT_TRUE(PumpUntil(&server, [&] { return clicked == 2; }));

    // Close takes the slot, but the server must hear id 1, which the replacement kept.
    Notifications::Current().Close(2);
    ASSERT_TRUE(PumpUntil(&server, [&] { return server.closed.size() == 1; }));
    EXPECT_EQ(server.closed[0], 1u);
}

TEST_F(NotificationsDBusTest, NoServerOnTheBusTurnsRemindersOff) {
    ASSERT_TRUE(Notifications::UseDBusBackend(bus.address));
    // Choosing the backend succeeds with just a bus; the unanswered notice is what turns Available
    // off.
    Notifications::Current().Show(1, Reminder("Try to pass new daily quests!"));
    EXPECT_TRUE(PumpUntil(nullptr, [] { return !Notifications::Current().Available(); }));
    EXPECT_TRUE(Log::Contains("no notification server on the session bus"));
}

TEST(NotificationsNoBus, NoAddressTurnsRemindersOff) {
    Log::SetQuiet(true);
    // Drops earlier log lines so that the match below can come only from this test.
    Log::ClearRecent();
    EXPECT_FALSE(Notifications::UseDBusBackend("unix:path=/nonexistent/tumbrix-no-bus"));
    EXPECT_FALSE(Notifications::Current().Available());
    EXPECT_TRUE(Log::Contains("reminders are off"));
    Notifications::ResetForTests();
}
}  // namespace
