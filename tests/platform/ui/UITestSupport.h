#pragma once
// A headless engine with a 1280x720 offscreen renderer and a clean pointer dispatch.
#include "support/EngineFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class UITest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EventSystem::Reset();
        ASSERT_TRUE(Renderer::Init(true, 1280, 720, "test"));
        Renderer::headlessDrawsEveryFrame = true;  // these tests watch what drawing does
    }
    void TearDown() override {
        EventSystem::Reset();
        Renderer::headlessDrawsEveryFrame = false;
        Renderer::Shutdown();
        EngineFixture::TearDown();
    }
    GameObject* MakeCanvasRoot() {
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<Canvas>();
        return c;
    }
    // A raycast-catching element placed by its centre in canvas units from the canvas centre.
    GameObject* Box(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
        GameObject* o = GameObject::Create(name, parent);
        RectOf(o)->Place({0.5f, 0.5f}, pos, size);
        o->AddComponent<Image>();
        return o;
    }
    // Screen pixel of a canvas point (1280x720 at 1920x1080 reference: 2/3 scale, y down).
    static Vec2 Px(Vec2 canvas) { return {canvas.x * 2.0f / 3.0f, 720 - canvas.y * 2.0f / 3.0f}; }
    static Vec2 CentrePx(GameObject* o) {
        RectF r = o->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
};
