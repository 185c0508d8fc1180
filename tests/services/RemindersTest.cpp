// Reminders while the game is minimised: their moments, their delivery in real time, and their
// withdrawal when the player comes back.
#include <gtest/gtest.h>

#include "app/GameController.h"
#include "platform/system/Notifications.h"
#include "save/SaveFixture.h"
#include "services/SDK_Notifications.h"

namespace {
// Checks reminders at two levels: the static functions that turn a stored date into a moment, and
// a booted game that is minimised, left running and restored. Moment turns an optional time into
// text, with "none" for an absent one, so both outcomes compare as strings. In the booted tests
// the game clock and the saved record are set before pausing, since pausing works out the delays
// from them. Long frames then carry the delay, and the calls recorded by the null notification
// backend are counted by kind.
std::string Moment(const std::optional<DateTime>& t) { return t ? GameController::FormatDate(*t) : "none"; }

TEST(ReminderMoments, QuestAtElevenOfTheStoredDateRewardHalfAnHourOnButNotBeforeTen) {
    // The stored time of day is dropped: 18:30 on the 15th gives 11:00 on the same date, even
    // though that is earlier.
    EXPECT_EQ(Moment(SDK_Notifications::DailyQuestMoment("06/15/2026 18:30:00")), "06/15/2026 11:00:00");
    EXPECT_EQ(Moment(SDK_Notifications::DailyQuestMoment("")), "none");
    EXPECT_EQ(Moment(SDK_Notifications::DailyQuestMoment("15.06.2026")), "none") << "unreadable counts as absent";
    struct Case {
        const char* stored;
        int day;
        const char* moment;
    };
    // Half an hour is added first, then the hour is tested. 09:10 becomes 09:40, before ten, so it
    // moves to 12:00; 09:45 becomes 10:15 and stays. 23:45 becomes 00:15 on the 16th, so its noon
    // is that of the 16th. Day 14 still gets a reminder, day 15 does not.
    const Case cases[] = {
        {"06/15/2026 09:10:00", 3, "06/15/2026 12:00:00"},
        {"06/15/2026 09:45:00", 3, "06/15/2026 10:15:00"},
        {"06/15/2026 23:45:00", 3, "06/16/2026 12:00:00"},
        {"06/15/2026 09:45:00", 14, "06/15/2026 10:15:00"},
        {"06/15/2026 09:45:00", 15, "none"},
        {"", 3, "none"},
        {"soon", 3, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Moment(SDK_Notifications::DailyRewardMoment(c.stored, c.day)), c.moment) << c.stored << " day " << c.day;
}

class RemindersTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The recorded calls are static and outlast a test, so leftovers would spoil the counts.
        Notifications::ResetForTests();
    }
    void TearDown() override {
        Notifications::ResetForTests();
        SaveFixture::TearDown();
    }
    // A booted game at 15:00 whose next daily reward is ready at `rewardReady`.
    SDK_Notifications* Start(const std::string& rewardReady, bool terms = true) {
        if (terms) AcceptTerms();
        Boot();
        // Set after Boot, which provides the controller, and before the component exists, so the
        // service starts with this clock and record.
        GameController::instance->CurrRealDateTime = DateTime(2026, 12, 24, 15, 0, 0);
        Record().DailyRewardsTime = rewardReady;
        Record().DailyRewardsCurrentDay = 3;
        auto* n = GameObject::Create("_GameManagerGO")->AddComponent<SDK_Notifications>();
        Frame();
        return n;
    }
    static int Shown() {
        int k = 0;
        for (const auto& c : Notifications::NullCalls()) k += c.kind == Notifications::Call::Kind::Show;
        return k;
    }
    static int Closed() {
        int k = 0;
        for (const auto& c : Notifications::NullCalls()) k += c.kind == Notifications::Call::Kind::Close;
        return k;
    }
    // One-second frames: 295 s take 295 steps where 1/60 s frames would need 17,700.
    void RunRealSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) Frame(1.0f);
    }
};

TEST_F(RemindersTest, TheRewardReminderShowsAfterItsRealTimeDelayWhileMinimised) {
    SDK_Notifications* n = Start("12/24/2026 14:35:00");  // ready 25 min ago: remind at 15:05
    PlayerPrefs::SetString("DailyQuestTime", "12/24/2026 00:00:00");  // 11:00 today: passed
    Pause(true);
    ASSERT_EQ(n->pendingCount(), 1);
    EXPECT_TRUE(Log::Contains("VESK| DailyRewardTime ||| _timeToNotyfy: '12/24/2026 15:05:00' | GetCurrentTime() : '12/24/2026 15:00:00'"));
    // The quest reminder is handled before the reward one, so the last event belongs to the reward
    // and the one before it to the quest.
    EXPECT_EQ(n->events.back().event, "scheduled");
    EXPECT_EQ(n->events[n->events.size() - 2].event, "skipped") << "the quest reminder's moment has passed";
    // The delay is 300 s, from 15:00 to 15:05. After 295 s nothing may show; ten more seconds pass
    // the mark.
    RunRealSeconds(295);
    EXPECT_EQ(Shown(), 0);
    RunRealSeconds(10);
    ASSERT_EQ(Shown(), 1);
    // Taken before restoring, because the close call then becomes the last entry.
    const auto& shown = Notifications::NullCalls().back().notice;
    EXPECT_EQ(shown.title, "Daily Reward is ready to claim!");
    EXPECT_EQ(shown.message, "Collect it now!");
    EXPECT_EQ(shown.iconName, "star");
    // Four bytes a pixel, red, green, blue and alpha.
    EXPECT_EQ(shown.iconRgba.size(), static_cast<size_t>(shown.iconWidth * shown.iconHeight * 4));
    Pause(false);
    EXPECT_EQ(Closed(), 1) << "restoring withdraws it";
}

TEST_F(RemindersTest, RestoreAndFocusGainWithdrawPendingReminders) {
    SDK_Notifications* n = Start("12/24/2026 14:35:00");
    PlayerPrefs::SetString("DailyQuestTime", "12/25/2026 00:00:00");  // 11:00 tomorrow
    Pause(true);
    EXPECT_EQ(n->pendingCount(), 2);
    Pause(false);
    EXPECT_EQ(n->pendingCount(), 0);
    // Well past the 300 s delay, so a reminder that had survived the restore would have shown by
    // now.
    RunRealSeconds(400);
    EXPECT_EQ(Shown(), 0);
    Pause(true);
    EXPECT_EQ(n->pendingCount(), 2);
    // Focus comes back here without a restore before it, and that alone must withdraw both
    // reminders.
    Focus(true);
    EXPECT_EQ(n->pendingCount(), 0);
}

TEST_F(RemindersTest, BeforeTheTermsNothingIsScheduledOrCancelled) {
    SDK_Notifications* n = Start("12/24/2026 14:35:00", false);
    // Starting up may record events of its own, so the count is compared with this one and not
    // with zero.
    const size_t before = n->events.size();
    Pause(true);
    Pause(false);
    EXPECT_EQ(n->events.size(), before);
    EXPECT_TRUE(Notifications::NullCalls().empty());
}
}  // namespace
