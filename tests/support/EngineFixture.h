#pragma once
// Headless engine for tests: null backends, fixed 1/60 s frames, a clean object tree per test.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearRecent();
        Engine::Get().Reset();
        Input::Reset();
    }
    void TearDown() override {
        Engine::Get().Reset();
        Input::Reset();
    }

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
};
