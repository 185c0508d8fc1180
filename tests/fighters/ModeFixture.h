#pragma once
// What the mode, AI and haptics tests share: a match controller that carries only its flags and
// panels (its own life cycle never runs), a store with a fresh save record, and the two mode
// panels built as the arena lays them out.
#include <memory>
#include <string>

#include "match/InGameController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "support/EngineFixture.h"

class ModeFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* m = GameObject::Create("Match");
        m->SetActive(false);
        match = m->AddComponent<InGameController>();
        InGameController::instance = match;
        match->gameIsLive = true;
        GameObject* s = GameObject::Create("GameData");
        s->SetActive(false);
        store = s->AddComponent<GameData>();
        store->CurrSaveData = std::make_shared<SaveData>();
        GameData::instance = store;
    }
    void TearDown() override {
        InGameController::instance = nullptr;
        GameData::instance = nullptr;
        EngineFixture::TearDown();
    }

    static Text* Label(GameObject* parent, const char* name) {
        GameObject* o = GameObject::Create(name, parent);
        return o->AddComponent<Text>();
    }
    // Child 0 the left score, child 1 the right score, child 2 the clock panel holding the clock.
    void CrazyPanel() {
        GameObject* panel = GameObject::Create("UICrazyMode");
        leftScoreLabel = Label(panel, "LeftScore");
        rightScoreLabel = Label(panel, "RightScore");
        clockLabel = Label(GameObject::Create("ClockPanel", panel), "Clock");
        match->UICrazyMode = panel;
    }
    // Children 0-3: left life, right life, left stamina, right stamina; each fill is child 0.
    void RealPanel() {
        GameObject* panel = GameObject::Create("UIRealMode");
        const char* names[4] = {"LeftLife", "RightLife", "LeftStamina", "RightStamina"};
        for (int i = 0; i < 4; ++i) {
            GameObject* bar = GameObject::Create(names[i], panel);
            GameObject* fill = GameObject::Create("Fill", bar);
            fills[i] = fill->AddComponent<Image>();
            RectOf(fill)->sizeDelta = {i < 2 ? 735.0f : 100.0f, 30};
        }
        match->UIRealMode = panel;
    }
    float FillWidth(int bar) const { return fills[bar]->rectTransform()->sizeDelta.x; }

    InGameController* match = nullptr;
    GameData* store = nullptr;
    Text* leftScoreLabel = nullptr;
    Text* rightScoreLabel = nullptr;
    Text* clockLabel = nullptr;
    Image* fills[4] = {};
};
