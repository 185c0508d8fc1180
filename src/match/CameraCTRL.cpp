/*
 * Steers the arena camera toward the middle of a list of target objects and sets its orthographic
 * size by their horizontal spread. Start fills that list by tag after a 0.1 second wait, and
 * LateUpdate drops dead entries before it measures the rest. FocusOnBall and UnFocusOnBall swap
 * the list for the ball and back. Slow motion goes through SetSlowMotion, which changes the global
 * Time settings and so affects the whole game.
 */
#include "match/CameraCTRL.h"

#include <algorithm>

#include "app/GameController.h"
#include "platform/render/Camera.h"

CameraCTRL* CameraCTRL::OnMainCamera() {
    Camera* c = Camera::main();
    return c ? c->gameObject()->GetComponent<CameraCTRL>() : nullptr;
}

void CameraCTRL::Start() {
    cam = Ref<Camera>(gameObject()->GetComponent<Camera>());
    StartSequence(CollectTargetsLater());
    if (auto* gc = GameController::instance) {
        if (gc->_GameMode == GameController::GameMode::TrapMode ||
            gc->_GameMode == GameController::GameMode::SoccerMode)
            maxZoom = 15;
    }
}

Sequence CameraCTRL::CollectTargetsLater() {
    co_await Wait(0.1f);
    CollectTargets();
}

void CameraCTRL::CollectTargets() {
    // Appends without clearing, so a second call lists the same objects twice; the duplicates
    // leave the box unchanged.
    for (const char* tag : {"LeftBody", "RightBody", "SoccerBall"})
        if (Ref<GameObject> t = FindWithTag(tag)) Targets.push_back(t);
}

void CameraCTRL::FindMarker() {
    if (Ref<GameObject> marker = FindWithTag("Marker")) Targets.push_back(marker);
    // The marker takes the place of the right fighter's body; without a RightBody nothing is
    // removed.
    Ref<GameObject> right = FindWithTag("RightBody");
    Targets.erase(std::remove_if(Targets.begin(), Targets.end(),
                                 [&](const Ref<GameObject>& t) { return right && t == right; }),
                  Targets.end());
}

void CameraCTRL::DropMissingTargets() {
    Targets.erase(std::remove_if(Targets.begin(), Targets.end(), [](const Ref<GameObject>& t) { return !t; }),
                  Targets.end());
}

// Returns false and leaves min and max unset when no target is alive, so check the result before
// reading them.
bool CameraCTRL::Bounds(Vec2& min, Vec2& max) const {
    bool any = false;
    for (auto& t : Targets) {
        GameObject* o = t.get();
        if (!o) continue;
        Vec2 p = o->position();
        if (!any) {
            min = max = p;
            any = true;
        } else {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
    return any;
}

void CameraCTRL::LateUpdate() {
    DropMissingTargets();
    Vec2 min, max;
    if (Targets.empty() || !Bounds(min, max)) return;  // nothing to frame: stay still
    // Glide to the centre of the box around the targets, kept between heights 2 and 15.
    Vec2 centre = Targets.size() == 1 ? min : (min + max) * 0.5f;
    Vec2 goal{centre.x + offset.x, std::clamp(centre.y + offset.y, 2.0f, 15.0f)};
    GameObject* self = gameObject();
    self->SetPosition(Mathf::SmoothDamp(self->position(), goal, velocity, smoothTime, Time::deltaTime));
    // Zoom out with the spread of the targets.
    if (Camera* c = cam.get()) {
        float spread = max.x - min.x;
        // maxZoom is the size for close targets and minZoom the size for far ones. With 13, 33 and
        // a limiter of 10, a spread of 5 gives 13 + 20 * 0.5 = 23; from 10 on it stays at 33.
        float goalSize = maxZoom + (minZoom - maxZoom) * std::min(spread / zoomLimiter, 1.0f);
        float fraction = std::min(Time::deltaTime, 1.0f);
        c->orthographicSize += (goalSize - c->orthographicSize) * fraction;
    }
}

void CameraCTRL::SetSlowMotion(bool on) {
    slowMoEnabled = on;
    Time::timeScale = on ? 0.2f : 1.0f;
    // Physics keeps the same number of steps per real second.
    Time::fixedDeltaTime = on ? 0.02f * 0.2f : 0.02f;
}

void CameraCTRL::SlowMotion(bool makeSlow, bool manualTurnOFF, float manualTurnOFFTime, bool manualZoomCamera) {
    if (manualZoomCamera) maxZoom = 5;
    SetSlowMotion(makeSlow);
    if (manualTurnOFF) {
        // A timer left from an earlier call would end the new slow motion too early.
        slowMoOff_.Stop();
        slowMoOff_ = StartSequence(TurnSlowMotionOffAfter(manualTurnOFFTime));
    }
}

Sequence CameraCTRL::TurnSlowMotionOffAfter(float realSeconds) {
    co_await GameController::WaitForRealSeconds(realSeconds);
    SetSlowMotion(false);
}

void CameraCTRL::FocusOnBall() {
    SetSlowMotion(true);
    // UnFocusOnBall restores this copy, so the two calls belong in pairs.
    LastTargets = Targets;
    Targets.clear();
    for (GameObject* ball : FindGameObjectsWithTag("SoccerBall")) Targets.push_back(Ref<GameObject>(ball));
    smoothTime = 0.1f;
}

void CameraCTRL::UnFocusOnBall() {
    SetSlowMotion(false);
    Targets = LastTargets;
    smoothTime = 0.5f;
}
