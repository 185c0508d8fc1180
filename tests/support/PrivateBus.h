#pragma once
// A session bus of its own for a test (dbus-daemon), ended with it. `address` is empty when
// dbus-daemon cannot be started; such tests skip.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

struct PrivateBus {
    std::string address;
    int pid = 0;
    PrivateBus() {
        FILE* p = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (!p) return;
        char line[512];
        if (fgets(line, sizeof line, p)) address = line;
        if (fgets(line, sizeof line, p)) pid = std::atoi(line);
        pclose(p);
        while (!address.empty() && (address.back() == '\n' || address.back() == '\r')) address.pop_back();
    }
    ~PrivateBus() {
        if (pid > 0) kill(pid, SIGTERM);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
};
