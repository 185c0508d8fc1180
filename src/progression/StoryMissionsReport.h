#pragma once
// The story's and the missions' part of the --report file: which progression the run played,
// the balances, the unclaimed prize, the story's step before and after the match, its replay and
// boss flags and the final overlay, and the current mission set with the mission played.
#include <string>

struct StoryMissionsReport {
    static StoryMissionsReport& Get();

    std::string progression;  // "story", "mission", or empty for none
    int stepBefore = -1;
    int stepAfter = -1;
    int bossFight = -1;      // -1 unknown, else 0/1
    int finalOverlay = -1;   // the panel shown, -1 none
    int slot = -1;
    int missionSucceeded = -1;

    // Registers the report fields (progression, coins, diamonds, unclaimedPrizeId, story,
    // missions).
    static void Install();
    void Clear() { *this = StoryMissionsReport(); }
};
