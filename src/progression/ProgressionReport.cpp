/*
 * Registers two functions that read the live progression controllers and return JSON for the
 * report, and creates those controllers. Each function returns null while its controller is
 * absent, and the daily quests' one also until that controller has started. The achievements come
 * partly from the save record and partly from the controller, while quest rows come from the
 * controller and the next day's time from the stored preferences.
 */
#include "progression/ProgressionReport.h"

#include "app/GameController.h"
#include "app/ReportSections.h"
#include "platform/render/ArtWorkers.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/AchievementsCTRL.h"
#include "progression/DailyQuestsCTRL.h"
#include "progression/ProgressionGate.h"

using Json = ReportSections::Json;

namespace {
Json AchievementsField() {
    AchievementsCTRL* a = AchievementsCTRL::instance;
    if (!a) return Json();
    Json j = Json::object();
    Json unlocked = Json::array();
    int count = 0;
    // With no save record the section is still returned, holding an empty list and a count of 0.
    if (const SaveData* r = ProgressionGate::Record()) {
        // The list holds the indexes of the set flags, so flags 0, 1, 0, 1 give [1, 3].
        for (size_t n = 0; n < r->Achievements_Unlocked.size(); ++n)
            if (r->Achievements_Unlocked[n]) unlocked.push_back(static_cast<int>(n));
        count = r->AchievementsCount();
    }
    j["unlocked"] = unlocked;
    j["count"] = count;
    j["banners"] = a->AnnouncedBanners();
    j["comboBanners"] = a->ComboBannersShown();
    return j;
}

Json DailyQuestsField() {
    DailyQuestsCTRL* d = DailyQuestsCTRL::instance;
    if (!d || !d->started()) return Json();
    Json quests = Json::array();
    for (int n = 1; n <= 4; ++n) {
        // Quest numbers index the array directly from 1 to 4; element 0 is not reported.
        const DailyQuestsCTRL::Quest& q = d->DQ[static_cast<size_t>(n)];
        Json row;
        row["n"] = n;
        // The fourth row has no id or stat of its own, so its description, goal and reward are
        // fixed here, while its progress, done and collected values are still live.
        if (n == 4) {
            row["id"] = Json();
            row["desc"] = "Bonus box";
            row["goalUI"] = 3;
            row["goalStat"] = Json();
            row["progress"] = d->ProgressLabel(4);
            row["rewardType"] = "lootbox";
            row["rewardAmount"] = 1;
        } else {
            row["id"] = q.id;
            row["desc"] = q.desc;
            // The third quest reports null for both its goal and its progress label; its goalStat
            // is still written.
            row["goalUI"] = n == 3 ? Json() : Json(q.goalUI);
            row["goalStat"] = q.goalStat;
            row["progress"] = n == 3 ? Json() : Json(d->ProgressLabel(n));
            row["rewardType"] = q.rewardType;
            row["rewardAmount"] = q.rewardAmount;
        }
        row["done"] = q.done != 0;
        row["collected"] = q.collected != 0;
        // Keep the documented member order whatever the branch above wrote first.
        Json ordered;
        for (const char* k : {"n", "id", "desc", "goalUI", "goalStat", "progress", "done", "collected", "rewardType",
                              "rewardAmount"})
            ordered[k] = row[k];
        quests.push_back(ordered);
    }
    Json j;
    j["quests"] = quests;
    const std::string next = PlayerPrefs::GetString("DailyQuestTime", "");
    j["nextDay"] = next.empty() ? Json() : Json(next);
    const std::string timer = d->TimerText();
    j["timer"] = timer.empty() ? Json() : Json(timer);
    j["badge"] = d->BadgeShown();
    return j;
}
}  // namespace

void InstallProgressionReport() {
    ReportSections::Add("achievements", AchievementsField);
    ReportSections::Add("dailyQuests", DailyQuestsField);
}

void CreateProgressionControllers() {
    // The achievement banner and the quests' panels start hidden: their art is painted after the
    // first frames' pictures.
    ArtWorkers::Later later;
    AchievementsCTRL::Create();
    GameObject* dq = GameObject::Create("DailyQuestsCTRL");
    // Keeps the object alive across scene loads.
    DontDestroyOnLoad(dq);
    dq->AddComponent<DailyQuestsCTRL>();
}
