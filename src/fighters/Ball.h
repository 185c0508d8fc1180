#pragma once
// The soccer ball: caps its speed, draws its shadow on the floor, shows a marker at the top of
// the screen while it flies above it, takes kicks from a live kicking foot and reports goals
// when it enters a gate.
#include "platform/core/Engine.h"

class ModeCTRLSoccer;
class Rigidbody2D;

class Ball : public ComponentOf<Ball> {
public:
    Ball() = default;
    Ball(const Ball&) = default;

    Ref<GameObject> shadowGO;
    Color spriteColor = Color::black;
    float minShadowAlpha = 0.9f;
    float maxShadowAlpha = 0.99f;
    Ref<GameObject> hitSparklesFX;
    Ref<GameObject> _ballSign;
    Ref<ModeCTRLSoccer> m_currSoccerMode;
    bool _fxShown = false;

    static constexpr float kMaxSpeed = 100;
    static constexpr float kKickImpulse = 100;
    static constexpr float kFloorY = -3.2f;
    // Beyond the Soccer side pieces (their faces at about 37 either side) or through the floor,
    // the ball is out of play and drops again where it started.
    static constexpr float kOutOfPlayX = 40;
    static constexpr Vec2 kDropPoint{0, 5};

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& touch) override;
    void OnTriggerEnter2D(const Collision2D& trigger) override;
    void OnCloned(const CloneMap& map) override;

    // The shadow at a ball height: its alpha and its width scale.
    static float ShadowAlpha(float ballY, float minAlpha = 0.9f, float maxAlpha = 0.99f);
    static float ShadowWidth(float ballY);
    // Whether the marker shows for the ball's screen y (pixels from the top): it is within 40
    // pixels of the top edge or above it.
    static bool MarkerShows(float screenYFromTop);

private:
    Sequence KickEffect(Vec2 point);
    void PlaceMarker();
    Ref<Rigidbody2D> m_body;
    float m_radius = 0;
};
