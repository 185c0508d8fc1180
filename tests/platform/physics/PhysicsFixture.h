#pragma once
// A headless world for physics tests: one fixed step of 0.02 s per frame, helpers that build
// bodies and colliders, and a component that records the contacts it is told about.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

struct ContactLog : ComponentOf<ContactLog> {
    struct Entry {
        std::string what;   // "enter", "exit", "trigger-enter", "trigger-exit"
        std::string other;  // the other collider's object
        Collision2D c;
    };
    std::vector<Entry> entries;
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what;
        return n;
    }
    void Add(const char* what, const Collision2D& c) {
        entries.push_back({what, c.gameObject ? c.gameObject->name() : std::string("<gone>"), c});
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c); }
    void OnTriggerEnter2D(const Collision2D& c) override { Add("trigger-enter", c); }
    void OnTriggerExit2D(const Collision2D& c) override { Add("trigger-exit", c); }
};

class PhysicsFixture : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        EngineFixture::SetUp();
        Physics2D::SetGravity({0, -9.81f});
        Physics2D::ResetLayerCollisionMatrix();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Physics2D::SetGravity({0, -9.81f});
        Physics2D::ResetLayerCollisionMatrix();
    }

    // Frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(kStep);
    }

    GameObject* Object(const std::string& name, Vec2 pos, GameObject* parent = nullptr, int layer = 0) {
        GameObject* o = GameObject::Create(name, parent);
        o->SetLayer(layer);
        if (parent)
            o->SetLocalPosition(pos);
        else
            o->SetPosition(pos);
        return o;
    }
    // A body with a box collider.
    Rigidbody2D* BoxBody(const std::string& name, Vec2 pos, Vec2 size,
                         RigidbodyType2D type = RigidbodyType2D::Dynamic, int layer = 0,
                         GameObject* parent = nullptr) {
        GameObject* o = Object(name, pos, parent, layer);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    // A static floor whose top is at y = 0.
    GameObject* Floor(int layer = Layers::Ground) {
        GameObject* o = Object("Floor", {0, -0.5f}, nullptr, layer);
        o->AddComponent<BoxCollider2D>()->SetSize({100, 1});
        return o;
    }
};
