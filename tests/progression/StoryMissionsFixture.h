#pragma once
// A booted game in the arena scene with the story and missions controllers (built from the real
// data/ files), their match hooks, and a rules-only match whose result screens include the story
// and mission screens.
#include <string>

#include "match/QuickMatchFixture.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/MissionsCTRL.h"
#include "progression/ProgressionMatch.h"
#include "progression/StoryMissionsReport.h"
#include "progression/StoryCTRL.h"

class StoryMissionsFixture : public QuickMatchFixture {
protected:
    using Kind = ProgressionEndScreen::Kind;

    void SetUp() override {
        QuickMatchFixture::SetUp();
        ArenaScene();
        StoryMissionsReport::Get().Clear();
        ProgressionMatch::InstallHooks();
    }
    void TearDown() override {
        for (auto* hook : {&MatchHooks::SetStoryMode, &MatchHooks::SetMissionMode}) *hook = nullptr;
        MatchHooks::ProgressionEnemyId = nullptr;
        MatchHooks::ProgressionScreenShowing = nullptr;
        MatchHooks::CheckForInGameMissions = nullptr;
        MatchHooks::StoryAnnouncerCard = nullptr;
        MatchHooks::MissionAnnouncerCard = nullptr;
        StoryMissionsReport::Get().Clear();
        QuickMatchFixture::TearDown();
    }

    // The controllers, created as at start-up over the current record.
    void Controllers() {
        EnsureProgressionControllers();
        story = StoryCTRL::instance;
        missions = MissionsCTRL::instance;
        ASSERT_NE(story, nullptr);
        ASSERT_NE(missions, nullptr);
    }
    // A new launch with the record as it is now (the controllers read it again).
    void Relaunch() {
        if (GameObject* o = story ? story->gameObject() : nullptr) Destroy(o);
        Frame();
        Controllers();
    }
    // A live story or mission match of the mode with every result screen in place.
    void ProgressionMatchOf(GM mode, bool storyMatch) {
        GameData::instance->itIsStory = storyMatch;
        GameData::instance->itIsMissions = !storyMatch;
        GameData::instance->FirstTimeKnockouted = false;
        Screens(mode);
        ProgressionMatch::BuildScreens(canvas, *match);
        Frame();
    }
    ProgressionEndScreen* Shown() const { return ProgressionScreens::instance ? ProgressionScreens::instance->Shown() : nullptr; }
    std::string ShownName() const { return Shown() ? Shown()->gameObject()->name() : ""; }
    std::string ShownHeadline() const { return Shown() ? Shown()->headline->text() : ""; }
    void EndWith(const std::string& endText) {
        match->m_currEndText = endText;
        if (GameData::instance->itIsStory) ProgressionMatch::CalculateGameResultForStory(*match);
        else ProgressionMatch::CalculateGameResultForMissions(*match);
    }
    std::string Flags() const { return Record().Story_Done_Data; }
    SaveData& Record() const { return *GameData::instance->CurrSaveData; }
    // Flag text with the given steps won.
    static std::string FlagsWith(std::initializer_list<int> won, int count = 40) {
        std::string s;
        for (int i = 0; i < count; ++i) {
            bool w = false;
            for (int k : won) w = w || k == i;
            s += (i ? "^" : "") + std::string(w ? "1" : "0");
        }
        return s;
    }

    StoryCTRL* story = nullptr;
    MissionsCTRL* missions = nullptr;
};
