#pragma once
// Reminders while the game sits minimised. A desktop has no scheduler that outlives the game, so a
// reminder lives only while the game runs minimised: minimising (the application's pause) sets up
// the daily-quest and daily-reward reminders for their moments on the game clock, each waiting in
// real time (the game clock stands still meanwhile); at its moment a reminder shows if the game is
// still minimised. Start, restore and focus gain withdraw every pending and shown one, and so does
// quitting: nothing is left behind. A reminder whose moment has passed is skipped and logged.
// Lives on the services object, so nothing happens before the terms are accepted.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/system/DateTime.h"

class SDK_Notifications : public ComponentOf<SDK_Notifications> {
public:
    static inline SDK_Notifications* instance = nullptr;

    enum class Icon { bell, clock, event, heart, message, star };
    static const char* IconName(Icon icon);

    // What happened to reminders this run, for the report.
    struct Event {
        double t = 0;  // run seconds
        std::string event;  // "scheduled", "shown", "closed", "cancelAll", "skipped"
        std::string title, message, icon, moment;
        double delaySeconds = 0;
    };
    std::vector<Event> events;

    // The two reminders' moments, or nothing when the stored date is absent or does not parse.
    static std::optional<DateTime> DailyQuestMoment(const std::string& dailyQuestTime);
    static std::optional<DateTime> DailyRewardMoment(const std::string& dailyRewardsTime, int currentDay);

    SDK_Notifications() = default;
    SDK_Notifications(const SDK_Notifications&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void CancelAllNotifications();
    bool HasAny() const { return !pending_.empty() || !shown_.empty(); }
    // The pixels of a small icon, drawn in the accent red (size x size RGBA).
    static std::vector<uint8_t> IconPixels(Icon icon, int size);
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        int slot = 0;
        double due = 0;  // real seconds since start
        std::string title, message;
        Icon icon = Icon::bell;
        std::string moment;
        double delaySeconds = 0;
    };
    void Schedule(int slot, const char* logName, DateTime moment, const std::string& title, const std::string& message, Icon icon);
    void Record(const std::string& event, const std::string& title = {}, const std::string& message = {},
                const std::string& icon = {}, const std::string& moment = {}, double delay = 0);

    std::vector<Pending> pending_;
    std::vector<Pending> shown_;  // on the desktop now, one per slot
    bool m_paused = false;
};
