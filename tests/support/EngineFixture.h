#pragma once
// Headless engine for tests: null backends, fixed 1/60 s frames, a clean object tree per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/system/Device.h"
#include "platform/system/Random.h"
#include "platform/system/SecureClock.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearRecent();
        Engine::Get().Reset();
        Input::Reset();
        // Every test gets its own data folder, never the player's real one.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tumbrix-fixture-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dataDir_);
        Storage::SetDataFolder(dataDir_ / "data");
        Storage::SetCacheFolder(dataDir_ / "cache");
        PlayerPrefs::ReloadForTests();
        Device::UseNullBackend();
        Random::InitState(1);
        SecureClock::UseManualTime(DateTime(2026, 6, 1, 12, 0, 0));
    }
    void TearDown() override {
        Engine::Get().Reset();
        Input::Reset();
        PlayerPrefs::ResetForTests();
        Storage::SetDataFolder({});
        Storage::SetCacheFolder({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    std::filesystem::path DataDir() const { return dataDir_ / "data"; }

    // One frame: input edges reset first, like the real loop.
    void Frame(float dt = kFrame) {
        Engine::Get().Frame(dt);
        Input::BeginFrame();
    }
    void RunFrames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void RunSeconds(float realSeconds) { RunFrames(static_cast<int>(realSeconds * 60.0f + 0.5f)); }

    // Input arrives between frames, as from the event pump.
    void KeyDown(const std::string& key) { Input::PressKey(key); }
    void KeyUp(const std::string& key) { Input::ReleaseKey(key); }
    void Focus(bool on) {
        if (!on) Input::ReleaseAll();
        Engine::Get().SendApplicationFocus(on);
    }
    void Pause(bool on) { Engine::Get().SendApplicationPause(on); }

private:
    std::filesystem::path dataDir_;
    static inline int counter_ = 0;
};
