// Showing a shared picture in the file manager: ShowItems on the session bus when a file manager
// answers there, else the folder opened by the opener program (started directly, no shell).
#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/system/Device.h"
#include "platform/system/FileManagerBus.h"
#include "support/PrivateBus.h"

namespace {
TEST(FileManagerBus, FileUrisEscapeWhatIsNotPlain) {
    EXPECT_EQ(FileManagerBus::FileUri("/home/ann/Pictures/Tumbrix 2/Tumbrix 2 2026-06-15 12-00-00.png"),
              "file:///home/ann/Pictures/Tumbrix%202/Tumbrix%202%202026-06-15%2012-00-00.png");
    // Escaping works on UTF-8 bytes, so é becomes the two escapes %C3%A9. A bare # or ? would
    // begin a fragment or query and cut the path short; slashes stay as separators.
    EXPECT_EQ(FileManagerBus::FileUri("/a/é#?.png"), "file:///a/%C3%A9%23%3F.png");
}

TEST(FileManagerBus, ShowItemsReachesAFileManagerOnTheBus) {
    Log::SetQuiet(true);
    PrivateBus bus;
    if (bus.address.empty()) GTEST_SKIP() << "dbus-daemon is not available";
    EXPECT_FALSE(FileManagerBus::ShowItems("/tmp/x.png", bus.address, 300)) << "nobody answers yet";

    // A stand-in file manager on its own thread, answering one ShowItems.
    std::atomic<bool> ready{false}, stop{false};
    // Plain strings are enough: the server thread writes them, and the test reads them only after
    // join, which orders the writes before the reads.
    std::string uri, startup;
    std::thread server([&] {
        DBusError err;
        dbus_error_init(&err);
        // A private connection is not shared with other users of libdbus, so this thread may close
        // it itself. Opening one does not register it with the bus, hence the separate
        // dbus_bus_register before a name can be requested.
        DBusConnection* c = dbus_connection_open_private(bus.address.c_str(), &err);
        if (!c || !dbus_bus_register(c, &err)) return;
        dbus_bus_request_name(c, "org.freedesktop.FileManager1", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err);
        ready = true;
        while (!stop) {
            // Waits at most 20 ms for traffic, so the loop soon looks at the stop flag again.
            dbus_connection_read_write(c, 20);
            // One read can bring in several messages, so the queue is emptied before the next
            // wait.
            while (DBusMessage* m = dbus_connection_pop_message(c)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.FileManager1", "ShowItems")) {
                    // The call carries an array of URIs followed by a startup id string: "it"
                    // walks the arguments, and "list" walks the inside of the array.
                    DBusMessageIter it, list;
                    dbus_message_iter_init(m, &it);
                    dbus_message_iter_recurse(&it, &list);
                    const char* s = nullptr;
                    dbus_message_iter_get_basic(&list, &s);
                    uri = s ? s : "";
                    dbus_message_iter_next(&it);
                    dbus_message_iter_get_basic(&it, &s);
                    // The question mark stands for a null pointer, so it cannot pass for the empty
                    // id expected below.
                    startup = s ? s : "?";
                    DBusMessage* reply = dbus_message_new_method_return(m);
                    dbus_connection_send(c, reply, nullptr);
                    dbus_message_unref(reply);
                    // Sending only queues the reply; the flush writes it out while the caller is
                    // still waiting for it.
                    dbus_connection_flush(c);
                }
                // Popping hands over a reference, so every message is released here, whether it
                // matched or not.
                dbus_message_unref(m);
            }
        }
        dbus_error_free(&err);
        dbus_connection_close(c);
        dbus_connection_unref(c);
    });
    for (int i = 0; i < 200 && !ready; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(ready);
    EXPECT_TRUE(FileManagerBus::ShowItems("/tmp/Tumbrix 2/shot.png", bus.address, 2000));
    // The server loop ends only through this flag, so it has to be set before the join.
    stop = true;
    server.join();
    EXPECT_EQ(uri, "file:///tmp/Tumbrix%202/shot.png");
    EXPECT_EQ(startup, "");
}

// Without a file manager on the bus the folder goes to the opener program, as one argument.
TEST(FileManagerBus, TheOpenerFallbackGetsTheFolderAsItsOneArgument) {
    Log::SetQuiet(true);
    const auto root = std::filesystem::temp_directory_path() / ("tumbrix-opener-" + std::to_string(::getpid()));
    // A shell would split this name at the spaces and run what follows the semicolon; started
    // directly, the opener gets it whole.
    std::filesystem::create_directories(root / "Tumbrix 2; rm -rf x");
    const auto script = root / "fake-opener";
    const auto seen = root / "seen.txt";
    {
        // The inner block closes the file before it is run, since Linux refuses to execute a file
        // that is open for writing.
        std::ofstream f(script);
        // The script records its first argument and the argument count, so a correct call leaves
        // the folder followed by "|1".
        f << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << seen.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Device::UseRealBackend();
    Device::SetBrowserCommandForTests(script.string());
    const std::string folder = (root / "Tumbrix 2; rm -rf x").string();
    ASSERT_TRUE(Device::OpenFolder(folder));
    // Waiting for the child to be reaped, up to 3 s, means that its output file is complete before
    // it is read.
    for (int i = 0; i < 300 && Device::PendingChildren() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Device::ReapFinishedChildren();
    }
    std::string got;
    std::getline(std::ifstream(seen), got);
    EXPECT_EQ(got, folder + "|1");
    Device::SetBrowserCommandForTests("");
    Device::UseNullBackend();
    std::filesystem::remove_all(root);
}
}  // namespace
