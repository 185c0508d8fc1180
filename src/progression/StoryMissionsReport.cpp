/*
 * Registers report fields for balances, the unclaimed prize, the story and the missions, each
 * computed by a function when asked. Facts about the match come from one shared
 * StoryMissionsReport object, filled in elsewhere during the run, and current state comes from the
 * controllers and the live record. Its progression text decides which section reports match
 * details; the other section gives null for most of them.
 */
#include "progression/StoryMissionsReport.h"

#include "app/ReportSections.h"
#include "platform/core/Engine.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/MissionsCTRL.h"
#include "progression/StoryCTRL.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"

namespace {
using J = ReportSections::Json;

// Negative numbers stand for unknown in the shared report, so -1 becomes null while 0 stays a real
// value.
J IntOrNull(int v) { return v >= 0 ? J(v) : J(); }

J StoryField() {
    const StoryMissionsReport& r = StoryMissionsReport::Get();
    SaveData* record = LiveRecord();
    if (StoryCTRL* story = StoryCTRL::instance; story && story->TablesBuilt()) {
        J s;
        const bool played = r.progression == "story";
        s["stepBefore"] = played ? IntOrNull(r.stepBefore) : J();
        // When no step was recorded after the match, the controller's current step is given
        // instead.
        s["stepAfter"] = played ? IntOrNull(r.stepAfter >= 0 ? r.stepAfter : story->CurrentStoryID) : J(story->CurrentStoryID);
        s["allBosses"] = record ? J(record->StoryAllBosses) : J();
        // Three states: -1 gives null, 0 gives false and 1 gives true.
        s["bossFight"] = played && r.bossFight >= 0 ? J(r.bossFight == 1) : J();
        // A played match reports the chapter it was fought in. Winning step 4 moves the story to
        // step 5, yet the chapter given is 1, not 2.
        s["chapter"] = played && r.stepBefore >= 0 ? J(StoryCTRL::ReturnChapterNumber(r.stepBefore))
                                                  : J(StoryCTRL::ReturnChapterNumber(story->CurrentStoryID));
        s["finalOverlay"] = IntOrNull(r.finalOverlay);
        return s;
    }
    return J();
}

J MissionsField() {
    const StoryMissionsReport& r = StoryMissionsReport::Get();
    if (MissionsCTRL* m = MissionsCTRL::instance; m && m->HasSet()) {
        J s;
        s["ids"] = J(std::vector<int>(m->Missions_Temp_IDs.begin(), m->Missions_Temp_IDs.end()));
        s["done"] = J(std::vector<int>(m->Missions_Temp_Done.begin(), m->Missions_Temp_Done.end()));
        s["lootBoxClaimed"] = m->Missions_Temp_LootBox_Claimed == 1;
        const bool played = r.progression == "mission";
        s["slot"] = played ? IntOrNull(r.slot) : J();
        // Id and target are read from the controller now, so they describe the mission currently
        // selected there.
        s["id"] = played ? J(m->CurrentMissionID) : J();
        s["target"] = played ? J(m->GoalStat()) : J();
        s["succeeded"] = played && r.missionSucceeded >= 0 ? J(r.missionSucceeded == 1) : J();
        const std::string timer = m->CurrentTimerText();
        s["timerText"] = timer.empty() ? J() : J(timer);
        return s;
    }
    return J();
}
}  // namespace

StoryMissionsReport& StoryMissionsReport::Get() {
    // Created on the first call and shared by all callers, so values set during the match are the
    // ones the report reads.
    static StoryMissionsReport report;
    return report;
}

void StoryMissionsReport::Install() {
    ReportSections::Add("progression", [] {
        const std::string& p = StoryMissionsReport::Get().progression;
        return p.empty() ? J() : J(p);
    });
    ReportSections::Add("coins", [] { return LiveRecord() ? J(LiveRecord()->CurrentCoins()) : J(); });
    ReportSections::Add("diamonds", [] { return LiveRecord() ? J(LiveRecord()->CurrentDiamonds()) : J(); });
    ReportSections::Add("unclaimedPrizeId", [] {
        // The stored id counts only while the prize flag is 1; a flag without an id falls back to
        // -1 and so to null.
        return PlayerPrefs::GetInt("unclaimedPrizeBool", 0) == 1 ? IntOrNull(PlayerPrefs::GetInt("unclaimedPrizeId", -1)) : J();
    });
    ReportSections::Add("story", StoryField);
    ReportSections::Add("missions", MissionsField);
}
