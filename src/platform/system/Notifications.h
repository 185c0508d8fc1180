#pragma once
// Desktop notifications (org.freedesktop.Notifications over the session bus, libdbus-1). Every
// notice is shown in a numbered slot: showing a slot again replaces what it showed before, closing
// a slot withdraws it. Nothing here ever waits on the bus during a frame: calls are queued and
// their replies read by Pump, once a frame. With no session bus, or no notification server on it,
// one line is logged and the service is off (Available() false). The null backend (headless runs,
// tests) only records what it was asked.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Notifications {
struct Notice {
    std::string title;
    std::string message;
    std::string iconName;       // the small icon's name, for the record ("bell", "star", ...)
    int iconWidth = 0, iconHeight = 0;
    std::vector<uint8_t> iconRgba;  // straight-alpha RGBA, iconWidth x iconHeight
};

// What the null backend was asked, in order.
struct Call {
    enum class Kind { Show, Close } kind;
    int slot = 0;
    Notice notice;  // for Show
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Available() const = 0;
    virtual void Show(int slot, const Notice& notice) = 0;
    virtual void Close(int slot) = 0;
    // Reads replies and signals without waiting; runs the activation callback for a clicked notice.
    virtual void Pump() {}
};

// The application's name, icon and desktop entry as the notices carry them.
inline constexpr const char* kAppName = "Tumbrix 2";
inline constexpr const char* kAppIcon = "tumbrix2";
inline constexpr const char* kDesktopEntry = "org.tumbrix.Tumbrix2";

Backend& Current();
void UseNullBackend();
// The session bus at $DBUS_SESSION_BUS_ADDRESS; false (and the null backend, marked unavailable)
// when there is none. An address may be given (tests: a private bus).
bool UseDBusBackend(const std::string& address = {});
// A clicked notice ("default" action) of ours: the game brings its window back.
void SetOnActivated(std::function<void(int slot)> fn);
void RunActivated(int slot);

const std::vector<Call>& NullCalls();
void ResetForTests();
}  // namespace Notifications
