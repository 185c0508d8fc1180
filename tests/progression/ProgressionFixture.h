#pragma once
// A booted game whose achievements and daily quests have begun (terms accepted, record loaded),
// with helpers to set the player's state beforehand as their files would hold it.
#include <string>
#include <vector>

#include "progression/AchievementsCTRL.h"
#include "progression/DailyQuestsCTRL.h"
#include "progression/ProgressionHooks.h"
#include "save/SaveFixture.h"

class ProgressionFixture : public SaveFixture {
protected:
    void TearDown() override {
        ProgressionHooks::MenuAddCoins = nullptr;
        ProgressionHooks::MenuAddDiamonds = nullptr;
        ProgressionHooks::OpenFreeLootBox = nullptr;
        ProgressionHooks::MenuOpenFreeLootBox = nullptr;
        ProgressionHooks::ShowDailyQuestsBadge = nullptr;
        SaveFixture::TearDown();
    }
    // Terms accepted, managers made, first frame run: both controllers have begun.
    void Start() {
        AcceptTerms();
        Boot();
        ASSERT_TRUE(AchievementsCTRL::instance && AchievementsCTRL::instance->started());
        ASSERT_TRUE(DailyQuestsCTRL::instance && DailyQuestsCTRL::instance->started());
    }
    // A partial Save.json written before the start.
    void SaveFile(const std::string& members) { Write("Save.json", "{" + members + "}"); }

    AchievementsCTRL& Ach() { return *AchievementsCTRL::instance; }
    DailyQuestsCTRL& Quests() { return *DailyQuestsCTRL::instance; }
    std::vector<int> Unlocked() {
        std::vector<int> out;
        for (size_t n = 0; n < Record().Achievements_Unlocked.size(); ++n)
            if (Record().Achievements_Unlocked[n]) out.push_back(static_cast<int>(n));
        return out;
    }
};
