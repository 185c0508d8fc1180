#pragma once
// A small arena for the boxer rig: a floor on the ground layer with its top at y = -3.2 from
// x -42 to 42, walls beyond, a live match, and helpers that spawn and read the fighters. Every
// frame is exactly one fixed step of 0.02 s, so runs repeat.
#include <cmath>
#include <vector>

#include "app/GameController.h"
#include "fighters/BoxerTemplates.h"
#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "fighters/ModeCTRLReal.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

class RigFixture : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr float kFloorTop = -3.2f;

    void SetUp() override {
        EngineFixture::SetUp();
        Physics2D::SetGravity({0, -9.81f});
        Physics2D::ResetLayerCollisionMatrix();
        MatchHooks::RunningTutorialType = [this] { return tutorialType; };
    }
    void TearDown() override {
        InGameController::instance = nullptr;
        GameController::instance = nullptr;  // a sleeping holder never clears its own slot
        MatchHooks::RunningTutorialType = nullptr;
        EngineFixture::TearDown();
    }

    // The global controller only as the holder of the mode (its own start never runs).
    void Mode(GameController::GameMode m) {
        GameObject* o = GameObject::Create("Global");
        o->SetActive(false);
        auto* g = o->AddComponent<GameController>();
        g->_GameMode = m;
        GameController::instance = g;
    }

    void Arena() {
        auto box = [](const char* name, Vec2 centre, Vec2 size) {
            GameObject* o = GameObject::Create(name);
            o->SetLayer(Layers::Ground);
            o->SetPosition(centre);
            o->AddComponent<BoxCollider2D>()->SetSize(size);
        };
        box("Floor", {0, kFloorTop - 1}, {84, 2});
        box("WallLeft", {-43, 20}, {2, 50});
        box("WallRight", {43, 20}, {2, 50});
    }
    // A match controller that only carries the live flag and Real mode's stamina (neither starts).
    InGameController* LiveMatch(bool live = true) {
        GameObject* o = GameObject::Create("Match");
        o->SetActive(false);
        auto* c = o->AddComponent<InGameController>();
        InGameController::instance = c;
        c->gameIsLive = live;
        c->m_currRealMode = o->AddComponent<ModeCTRLReal>();
        return c;
    }
    float Stamina(bool left) const {
        ModeCTRLReal* m = InGameController::instance->m_currRealMode.get();
        return left ? m->leftStamina() : m->rightStamina();
    }

    LeftBoxer* Left(float x = -10, int id = 0) { return SpawnLeftRig(BoxerPrefab(id), {x, 0}); }
    RightBoxer* Right(float x = 10, int id = 1) { return SpawnRightRig(BoxerPrefab(id), {x, 0}); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(kStep);
    }
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / kStep))); }

    static GameObject* Child(Component* rig, std::initializer_list<int> path) {
        GameObject* o = rig->gameObject();
        for (int i : path) o = o ? o->ChildAt(i) : nullptr;
        return o;
    }
    static Rigidbody2D* BodyOf(Component* rig, std::initializer_list<int> path) {
        GameObject* o = Child(rig, path);
        return o ? o->GetComponent<Rigidbody2D>() : nullptr;
    }
    // Far end of a forearm (the glove) in world space.
    static Vec2 GlovePoint(Component* rig, int group) {
        GameObject* hand = Child(rig, {group, 2});
        auto* rb = hand->GetComponent<Rigidbody2D>();
        float half = DefaultRigShape().forearmSize.x / 2;
        return rb->GetRelativePoint({hand->lossyScale().x < 0 ? -half : half, 0});
    }
    static float Tilt(BoxerRig* rig) {
        float t = rig->bodyRB2D->rotation();
        return t > 180 ? t - 360 : t;
    }

    int tutorialType = -1;
};
