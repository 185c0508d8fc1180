#pragma once
// The arena camera: glides to the centre of its targets and zooms out as they move apart. It also
// owns slow motion, which is a camera moment (the end of a round, a goal).
#include <vector>

#include "platform/core/Engine.h"

class Camera;

class CameraCTRL : public ComponentOf<CameraCTRL> {
public:
    std::vector<Ref<GameObject>> Targets;
    std::vector<Ref<GameObject>> LastTargets;
    Vec2 offset{0, 0};
    float smoothTime = 0.5f;
    float minZoom = 33;
    float maxZoom = 13;
    float zoomLimiter = 10;
    Vec2 velocity{0, 0};
    Ref<Camera> cam;
    static inline bool slowMoEnabled = false;

    static CameraCTRL* OnMainCamera();

    void Start() override;
    void LateUpdate() override;

    void SlowMotion(bool makeSlow, bool manualTurnOFF, float manualTurnOFFTime, bool manualZoomCamera);
    void FocusOnBall();
    void UnFocusOnBall();
    void FindMarker();
    void CollectTargets();

private:
    Sequence CollectTargetsLater();
    Sequence TurnSlowMotionOffAfter(float realSeconds);
    static void SetSlowMotion(bool on);
    void DropMissingTargets();
    bool Bounds(Vec2& min, Vec2& max) const;
    SequenceHandle slowMoOff_;
};
