#pragma once
// A headless engine with a private data folder, a fixed clock and a fixed device, for tests of
// the store and the global controller. Boot() creates the long-lived managers as the boot scene
// does and runs their first frame; Restart() is a new launch over the same folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameController.h"
#include "app/GameControllerHooks.h"
#include "app/LoadingCTRL.h"
#include "app/Managers.h"
#include "platform/core/Time.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/system/Device.h"
#include "platform/system/Random.h"
#include "platform/system/SecureClock.h"
#include "save/GameData.h"
#include "save/SaveFormat.h"
#include "save/SaveHooks.h"
#include "support/EngineFixture.h"

class SaveFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();  // own data folder, null device, seeded random source
        setenv("LC_ALL", "C", 1);
        dir = DataDir();
        SecureClock::UseManualTime(kStart);
        Device::SetSystemMemoryMB(4096);
        ClearHooks();
        LoadingCTRL::savingsLoaded = false;
    }
    void TearDown() override {
        Storage::SimulateCrashBeforeRenameForTests(false);
        ClearHooks();
        Time::Reset();
        Device::SetSystemMemoryMB(-1);
        EngineFixture::TearDown();
    }
    static void ClearHooks() {
        SaveHooks::SaveGameData = nullptr;
        SaveHooks::CheckForInGameAchs = nullptr;
        SaveHooks::SaveMissionsDATA = nullptr;
        GameControllerHooks::TutorialOverlayShowing = nullptr;
        GameControllerHooks::MainMenuExists = nullptr;
        GameControllerHooks::CancelAllNotifications = nullptr;
    }

    void Boot() {
        CreateLongLivedManagers();
        Frame();
    }
    // A new launch: every object gone, the preference store read again from disk.
    void Restart() {
        PlayerPrefs::Save();
        Engine::Get().Reset();
        PlayerPrefs::ReloadForTests();
        LoadingCTRL::savingsLoaded = false;
        Boot();
    }
    void AcceptTerms() { PlayerPrefs::SetInt("TermsAccepted", 1); }

    SaveData& Record() { return *GameData::instance->CurrSaveData; }
    std::filesystem::path File(const std::string& name = "Save.json") const { return dir / name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
    std::string Read(const std::string& name = "Save.json") const {
        std::string bytes;
        Storage::ReadWholeFile(File(name), bytes);
        return bytes;
    }
    void Write(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(Storage::AtomicWriteFile(File(name), bytes, false));
    }

    inline static const DateTime kStart{2026, 12, 24, 9, 5, 0};
    std::filesystem::path dir;
};
