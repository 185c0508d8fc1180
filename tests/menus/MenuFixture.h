#pragma once
// A booted game in the menu scene: the long-lived managers, "Main_Scene" built and started, an
// empty arena scene to load into. Sounds come from placeholder banks so tests can tell which
// clip played; the menu's slots are left empty unless a test fills them.
#include <string>

#include "app/sounds/GameSounds.h"
#include "match/MatchHooks.h"
#include "menus/MainScene.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuHooks.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "save/SaveFixture.h"

class MenuFixture : public SaveFixture {
protected:
    using State = MainUICtrl::MenuStates;

    void SetUp() override {
        SaveFixture::SetUp();
        GameSounds::BuildWith(false);
        AcceptTerms();
        RegisterMainScene();
        Engine::Get().RegisterScene("Arena_Scene", [] {});
        ClearMenuHooks();
    }
    void TearDown() override {
        ClearMenuHooks();
        MainUICtrl::openAtStart.clear();
        Audio::ClearRecorded();
        GameSounds::Clear();
        SaveFixture::TearDown();
    }
    static void ClearMenuHooks() {
        MenuHooks::StartTutorial = nullptr;
        MenuHooks::SetTutorialOverlay = nullptr;
        MenuHooks::ItIsTutorial = nullptr;
        MenuHooks::TutorialType = nullptr;
        MenuHooks::SetTutorialType = nullptr;
        MenuHooks::SetItIsTutorial = nullptr;
        MenuHooks::WhatAboutDailyRewards = nullptr;
        MenuHooks::DailyRewardsClaimActive = nullptr;
        MenuHooks::ShowDailyRewardsPage = nullptr;
        MenuHooks::OpenFreeLootBox = nullptr;
        MenuHooks::EntryToLeague = nullptr;
        MenuHooks::FeeBadge = nullptr;
        MenuHooks::StoryEnemyId = nullptr;
        MenuHooks::MissionEnemyId = nullptr;
        MenuHooks::LeaguesEnemyId = nullptr;
        MenuHooks::NetLeagueEnemyId = nullptr;
        MenuHooks::AchievementInfo = nullptr;
    }

    // Boots (with the record as a test shaped it, when given) and opens the menu.
    void OpenMenu() {
        if (!GameController::instance) Boot();
        GameController::instance->LoadSoundBanks();
        Engine::Get().LoadSceneNow("Main_Scene");
        RunFrames(2);
        menu = MainUICtrl::instance;
        ASSERT_NE(menu, nullptr);
    }
    // A first launch on an empty folder (the terms accepted).
    void FreshBoot() {
        Engine::Get().Reset();
        PlayerPrefs::ResetForTests();
        std::filesystem::remove_all(DataDir());
        PlayerPrefs::ReloadForTests();
        LoadingCTRL::savingsLoaded = false;
        AcceptTerms();
        Boot();
    }
    GameData& Data() { return *GameData::instance; }
    bool Active(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
    // The panel names the report would give, once hides have finished.
    std::vector<std::string> Panels() {
        RunSeconds(0.4f);
        return menu->ActivePanels();
    }
    Button* FindButton(const std::string& name) {
        Ref<GameObject> o = FindByName(name);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    // A submit on a shown button or switch, as a tap would.
    void Click(const std::string& name) {
        Ref<GameObject> o = FindByName(name);
        ASSERT_TRUE(o) << name;
        EventSystem::Submit(o.get());
        Frame();
    }
    void Back() {
        menu->BTN_Home();
        Frame();
    }
    static bool PlayedClip(const std::string& clip) {
        for (const auto& e : Audio::Recorded())
            if (e.clip == clip) return true;
        return false;
    }
    static std::string Clip(const std::string& bank, int index) {
        return GameSounds::Bank(bank).at(static_cast<size_t>(index))->Name();
    }

    MainUICtrl* menu = nullptr;
};
