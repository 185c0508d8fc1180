/*
 * Turns stored save dates into reminder moments and holds them in a queue that is polled every
 * frame. OnApplicationPause clears the old reminders and calls Schedule, which converts a
 * game-clock moment into a due time in real seconds. Update moves a due entry from pending_ to
 * shown_ and hands it to the desktop. CancelAllNotifications empties both lists and is the common
 * way out for start, pause, restore, quitting and destruction. Each step is also written to
 * events, which the report section reads.
 */
#include "services/SDK_Notifications.h"

#include <algorithm>
#include <cmath>

#include "app/GameController.h"
#include "app/GameControllerHooks.h"
#include "app/ReportSections.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Shapes.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Notifications.h"
#include "save/GameData.h"

namespace {
constexpr int kQuestSlot = 1;
constexpr int kRewardSlot = 2;
constexpr int kIconSize = 64;
// The platform's red, as the reminders' accent.
constexpr Color kAccent = Color::RGB8(229, 57, 53);

const bool g_reported = [] {
    ReportSections::Add("notifications", [] {
        using J = ReportSections::Json;
        J list = J::array();
        if (SDK_Notifications* n = SDK_Notifications::instance)
            for (const auto& e : n->events) {
                // Record leaves unused texts empty, as for "cancelAll"; the report writes those as
                // null.
                auto orNull = [](const std::string& s) { return s.empty() ? J() : J(s); };
                // Times are rounded to milliseconds, so 1.23456 becomes 1.235. A "closed" event
                // carries a delay too, but the report gives it only for the three kinds tested
                // below.
                list.push_back({{"t", std::round(e.t * 1000) / 1000},
                                {"event", e.event},
                                {"title", orNull(e.title)},
                                {"message", orNull(e.message)},
                                {"icon", orNull(e.icon)},
                                {"moment", orNull(e.moment)},
                                {"delaySeconds", e.event == "scheduled" || e.event == "skipped" || e.event == "shown"
                                                     ? J(std::round(e.delaySeconds * 1000) / 1000)
                                                     : J()}});
            }
        return list;
    });
    return true;
}();
}  // namespace

const char* SDK_Notifications::IconName(Icon icon) {
    switch (icon) {
        case Icon::bell: return "bell";
        case Icon::clock: return "clock";
        case Icon::event: return "event";
        case Icon::heart: return "heart";
        case Icon::message: return "message";
        case Icon::star: return "star";
    }
    // Reached only by a value outside the enum, since each named icon returns above.
    return "bell";
}

std::optional<DateTime> SDK_Notifications::DailyQuestMoment(const std::string& dailyQuestTime) {
    if (dailyQuestTime.empty()) return std::nullopt;
    DateTime t{};
    if (!GameController::TryParseDate(dailyQuestTime, &t)) {
        Log::Error("VESK| DailyQuestTime unreadable, no reminder: " + dailyQuestTime);
        return std::nullopt;
    }
    // The time of day is dropped: a stored 08:20 and a stored 19:45 both give 11:00 of their date.
    return t.Date().AddHours(11);
}

std::optional<DateTime> SDK_Notifications::DailyRewardMoment(const std::string& dailyRewardsTime, int currentDay) {
    // Day 14 still gets a reminder; from day 15 on there is none.
    if (dailyRewardsTime.empty() || currentDay > 14) return std::nullopt;
    DateTime t{};
    if (!GameController::TryParseDate(dailyRewardsTime, &t)) {
        Log::Error("VESK| DailyRewardsTime unreadable, no reminder: " + dailyRewardsTime);
        return std::nullopt;
    }
    // A claim at 09:40 gives 10:10 and stays. One at 08:50 gives 09:20, which moves to 12:00. One
    // at 23:45 gives 00:15 of the next date, so it moves to noon of that next date.
    DateTime moment = t.AddMinutes(30);
    // Never before ten in the morning: such a moment waits until noon of its date.
    if (moment.Hour() < 10) moment = moment.Date().AddHours(12);
    return moment;
}

void SDK_Notifications::Awake() {
    if (instance && instance != this) {
        // Only the extra component goes, not its object, which may carry others.
        Destroy(this);
        return;
    }
    instance = this;
    // The controller's focus gain withdraws them too (nothing is touched before the terms).
    GameControllerHooks::CancelAllNotifications = [] {
        // The HasAny test keeps a focus gain with nothing to withdraw from adding a "cancelAll"
        // event.
        if (instance && instance->HasAny() && PlayerPrefs::GetInt("TermsAccepted", 0) == 1) instance->CancelAllNotifications();
    };
    // A click on one of ours brings the game back (and the restore withdraws them all).
    Notifications::SetOnActivated([](int) { GameWindow::Restore(); });
}

void SDK_Notifications::OnDestroy() {
    // An extra copy must not clear the hooks that belong to the real instance.
    if (instance != this) return;
    CancelAllNotifications();
    instance = nullptr;
    GameControllerHooks::CancelAllNotifications = nullptr;
    Notifications::SetOnActivated(nullptr);
}

void SDK_Notifications::Start() { CancelAllNotifications(); }

void SDK_Notifications::OnApplicationQuit() {
    // Nothing outlives the game: no pending timer, no notice left on the desktop.
    if (HasAny()) CancelAllNotifications();
}

void SDK_Notifications::Record(const std::string& event, const std::string& title, const std::string& message,
                               const std::string& icon, const std::string& moment, double delay) {
    events.push_back({Time::realtimeSinceStartup(), event, title, message, icon, moment, delay});
}

void SDK_Notifications::CancelAllNotifications() {
    // Only shown notices need closing on the desktop; pending ones exist just in this list, so
    // dropping them is enough and leaves no "closed" event.
    for (const Pending& p : shown_) {
        Notifications::Current().Close(p.slot);
        Record("closed", p.title, p.message, IconName(p.icon), p.moment, p.delaySeconds);
    }
    shown_.clear();
    pending_.clear();
    Record("cancelAll");
}

void SDK_Notifications::OnApplicationPause(bool paused) {
    if (PlayerPrefs::GetInt("TermsAccepted", 0) != 1) return;
    m_paused = paused;
    // Runs on pause as well as on restore, so a second pause in a row rebuilds the reminders
    // instead of doubling them.
    CancelAllNotifications();
    if (!paused || !GameController::instance) return;
    if (!Notifications::Current().Available()) return;
    if (auto m = DailyQuestMoment(PlayerPrefs::GetString("DailyQuestTime", "")))
        Schedule(kQuestSlot, "DailyQuestTime", *m, "Try to pass new daily quests!", "Complete all quests and get the Loot Box!",
                 Icon::bell);
    // The quest date comes from the preferences, but the reward date is in the save, so without a
    // loaded save only the quest reminder can be set.
    const SaveData* save = GameData::instance ? GameData::instance->CurrSaveData.get() : nullptr;
    if (save)
        if (auto m = DailyRewardMoment(save->DailyRewardsTime, save->DailyRewardsCurrentDay))
            Schedule(kRewardSlot, "DailyRewardTime", *m, "Daily Reward is ready to claim!", "Collect it now!", Icon::star);
}

void SDK_Notifications::Schedule(int slot, const char* logName, DateTime moment, const std::string& title,
                                 const std::string& message, Icon icon) {
    const DateTime now = GameController::Now();
    // Measured on the game clock, then added to real time below: at 10:20 a moment of 11:00 is
    // 2400 s away, and with 300 s of run time it falls due at 2700.
    const TimeSpan delay = moment - now;
    Log::Debug(FormatPattern(std::string("VESK| ") + logName +
                                 " ||| _timeToNotyfy: '{0}' | GetCurrentTime() : '{1}' | _timeTillNotify() : '{2}'",
                             GameController::FormatDate(moment), GameController::FormatDate(now), delay.ToString()));
    const std::string when = GameController::FormatDate(moment);
    const double seconds = delay.TotalSeconds();
    // A delay of exactly zero counts as passed too.
    if (seconds <= 0) {
        // Its moment has passed while the game ran: nothing to remind of.
        Log::Debug("VESK| " + std::string(logName) + " reminder skipped, its moment has passed: " + when);
        Record("skipped", title, message, IconName(icon), when, seconds);
        return;
    }
    pending_.push_back({slot, Time::realtimeSinceStartup() + seconds, title, message, icon, when, seconds});
    Record("scheduled", title, message, IconName(icon), when, seconds);
}

void SDK_Notifications::Update() {
    // Stands before the early return so that it runs on every frame, even with nothing pending.
    Notifications::Current().Pump();
    if (pending_.empty()) return;
    const double now = Time::realtimeSinceStartup();
    // The index advances only past entries that are kept; after an erase the next entry has moved
    // into the same place.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].due > now + 1e-9) {
            ++i;
            continue;
        }
        // Copied before the erase, which would leave a reference into the vector pointing at the
        // wrong entry or past the end.
        Pending p = pending_[i];
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!m_paused) continue;  // back already: the restore withdrew it
        Notifications::Notice n;
        n.title = p.title;
        n.message = p.message;
        n.iconName = IconName(p.icon);
        n.iconWidth = n.iconHeight = kIconSize;
        n.iconRgba = IconPixels(p.icon, kIconSize);
        Notifications::Current().Show(p.slot, n);
        // A slot shows one notice: the new one replaces the old.
        std::erase_if(shown_, [&](const Pending& s) { return s.slot == p.slot; });
        shown_.push_back(p);
        Record("shown", p.title, p.message, n.iconName, p.moment, p.delaySeconds);
    }
}

// Draws a red disc and a white sign on it. Shapes are laid in order, so a later one covers an
// earlier one. The shared picturesNeeded flag is switched on for the drawing and put back once the
// bytes are read.
std::vector<uint8_t> SDK_Notifications::IconPixels(Icon icon, int size) {
    const float s = static_cast<float>(size);
    const bool wasNeeded = ShapeBaker::picturesNeeded;
    ShapeBaker::picturesNeeded = true;  // drawn whatever the run, since it leaves the game
    ShapeBaker b(size, size);
    ShapeStyle disc;
    disc.fill = kAccent;
    // At size 64 the radius is 30.08, which leaves about two pixels free at each edge.
    b.Circle({s / 2, s / 2}, s * 0.47f, disc);
    ShapeStyle white;
    white.fill = Color::white;
    // Places are given as fractions of the side, with y growing downwards, so the sign scales with
    // the size.
    auto at = [s](float x, float y) { return Vec2{x * s, y * s}; };
    switch (icon) {
        case Icon::bell:
            b.Polygon({at(0.5f, 0.2f), at(0.68f, 0.3f), at(0.72f, 0.62f), at(0.8f, 0.7f), at(0.2f, 0.7f), at(0.28f, 0.62f),
                       at(0.32f, 0.3f)},
                      white);
            b.Circle(at(0.5f, 0.77f), s * 0.07f, white);
            b.Circle(at(0.5f, 0.2f), s * 0.05f, white);
            break;
        case Icon::clock: {
            ShapeStyle ring;
            // A clear fill lets the red disc show inside the ring.
            ring.fill = Color(1, 1, 1, 0);
            ring.outline = s * 0.07f;
            ring.outlineColor = Color::white;
            b.Circle(at(0.5f, 0.5f), s * 0.3f, ring);
            b.Capsule(at(0.5f, 0.5f), at(0.5f, 0.3f), s * 0.035f, white);
            b.Capsule(at(0.5f, 0.5f), at(0.64f, 0.56f), s * 0.035f, white);
            break;
        }
        case Icon::event:
            b.RoundedRect(at(0.25f, 0.3f), {s * 0.5f, s * 0.45f}, s * 0.06f, white);
            b.Capsule(at(0.36f, 0.24f), at(0.36f, 0.34f), s * 0.035f, white);
            b.Capsule(at(0.64f, 0.24f), at(0.64f, 0.34f), s * 0.035f, white);
            {
                // A red panel over the white sheet leaves a white frame, with a deeper band at the
                // top.
                ShapeStyle red;
                red.fill = kAccent;
                b.RoundedRect(at(0.31f, 0.44f), {s * 0.38f, s * 0.25f}, s * 0.03f, red);
            }
            break;
        case Icon::heart:
            b.Circle(at(0.38f, 0.42f), s * 0.14f, white);
            b.Circle(at(0.62f, 0.42f), s * 0.14f, white);
            // The triangle overlaps the lower part of both circles and closes them into one heart.
            b.Polygon({at(0.25f, 0.48f), at(0.75f, 0.48f), at(0.5f, 0.76f)}, white);
            break;
        case Icon::message:
            b.RoundedRect(at(0.22f, 0.28f), {s * 0.56f, s * 0.36f}, s * 0.08f, white);
            b.Polygon({at(0.34f, 0.6f), at(0.5f, 0.6f), at(0.32f, 0.76f)}, white);
            break;
        case Icon::star: {
            std::vector<Vec2> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten points, 36 degrees apart, starting straight up. Even ones lie on the outer
                // radius and odd ones on the inner, which gives five tips. At size 64 the radii
                // are 21.12 and 8.96, and the first tip is at (32, 12.8).
                const float a = -1.5708f + static_cast<float>(i) * 0.6283f;
                const float r = (i % 2 ? 0.14f : 0.33f) * s;
                pts.push_back({s / 2 + r * std::cos(a), s * 0.53f + r * std::sin(a)});
            }
            b.Polygon(pts, white);
            break;
        }
    }
    std::vector<uint8_t> bytes = b.Bytes();
    ShapeBaker::picturesNeeded = wasNeeded;
    return bytes;
}
