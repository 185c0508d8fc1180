#include "fighters/Ball.h"

#include <algorithm>
#include <cmath>

#include "app/GameController.h"
#include "fighters/BoxerRig.h"
#include "fighters/ModeCTRLSoccer.h"
#include "match/HeadController.h"
#include "match/InGameController.h"
#include "match/MatchReport.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
bool SoccerMode() {
    return GameController::instance && GameController::instance->_GameMode == GameController::GameMode::SoccerMode;
}
// The kicking foot's boot is switched on and off with the blow between physics steps, so an
// enabled boot was live when the step brought it against the ball. The same blow may land on
// the opponent's head in that step, and the head clears the blow when its touch is delivered
// first: the boot's touch still counts as the kick it was.
bool LiveBoot(const Collision2D& touch) {
    const Collider2D* c = touch.collider.get();
    const GameObject* o = touch.gameObject.get();
    return c && o && c->enabled() && o->name() == BoxerRig::kSoccerBootName;
}
float InverseLerp(float a, float b, float v) { return std::clamp((v - a) / (b - a), 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void Ball::OnCloned(const CloneMap& map) {
    shadowGO = map.Remap(shadowGO);
    hitSparklesFX = map.Remap(hitSparklesFX);
}

float Ball::ShadowAlpha(float y, float minAlpha, float maxAlpha) {
    return 1 - Lerp(minAlpha, maxAlpha, InverseLerp(0.8f, 7, y));
}

float Ball::ShadowWidth(float y) { return Lerp(1, 1.8f, std::clamp(1 - y, 0.0f, 1.0f)); }

bool Ball::MarkerShows(float screenYFromTop) { return screenYFromTop < 40; }

void Ball::Start() {
    m_body = Ref<Rigidbody2D>(gameObject()->GetComponent<Rigidbody2D>());
    if (auto* circle = gameObject()->GetComponent<CircleCollider2D>()) m_radius = circle->radius();
    if (!shadowGO) shadowGO = Ref<GameObject>(gameObject()->ChildAt(0));
    // The shadow stays on the floor, whatever the ball does.
    if (GameObject* shadow = shadowGO.get()) shadow->SetParent(nullptr, true);
    if (SoccerMode() && InGameController::instance)
        m_currSoccerMode = InGameController::instance->m_currSoccerMode;
    if (InGameController::instance) _ballSign = InGameController::instance->BallSign;
}

void Ball::Update() {
    MatchReport& report = MatchReport::Get();
    if (Rigidbody2D* rb = m_body.get()) {
        Vec2 v = rb->velocity();
        const float speed = v.Length();
        if (speed > kMaxSpeed) {
            v = v * (kMaxSpeed / speed);
            rb->SetVelocity(v);
        }
        report.ballMaxSpeed = std::max(report.ballMaxSpeed, std::min(speed, kMaxSpeed));
        // Nothing grips the ball, so it keeps running instead of dying in the open; it is
        // turned by hand as it runs along the floor, as a rolling ball would (in the air it
        // keeps its spin).
        const float radius = m_radius > 0 ? m_radius : 1.0f;
        // A rare bounce can carry the ball over a side piece; left there the match would play
        // on without it, so it comes back into play from the middle.
        const Vec2 at = gameObject()->position();
        if (std::fabs(at.x) > kOutOfPlayX || at.y < kFloorY - 10) {
            gameObject()->SetPosition(kDropPoint);
            rb->SetVelocity({0, 0});
            rb->SetAngularVelocity(0);
            v = {0, 0};
        }
        if (gameObject()->position().y - radius <= kFloorY + 0.05f) rb->SetAngularVelocity(-v.x / radius * kRad2Deg);
    }
    const Vec2 p = gameObject()->position();
    if (GameObject* shadow = shadowGO.get()) {
        shadow->SetPosition({p.x, kFloorY});
        if (auto* sr = shadow->GetComponent<SpriteRenderer>()) {
            Color c = spriteColor;
            c.a = ShadowAlpha(p.y, minShadowAlpha, maxShadowAlpha);
            sr->color = c;
        }
        Vec2 s = shadow->localScale();
        shadow->SetLocalScale({ShadowWidth(p.y), s.y});
    }
    PlaceMarker();
}

void Ball::PlaceMarker() {
    GameObject* sign = _ballSign.get();
    if (!sign) return;
    InGameController* match = InGameController::instance;
    Camera* cam = Camera::main();
    bool show = false;
    Vec2 screen{};
    if (cam && match && match->gameIsLive) {
        screen = cam->WorldToScreenPoint(gameObject()->position());
        show = MarkerShows(screen.y);
    }
    if (sign->activeSelf() != show) sign->SetActive(show);
    if (!show) return;
    MatchReport::Get().ballMarkerSeconds += Time::deltaTime;
    // The ball's screen x in canvas units, measured from the marker's parent's centre line, so
    // the marker stays over the ball at any window size.
    auto* rt = sign->GetComponent<RectTransform>();
    Canvas* canvas = sign->GetComponentInParent<Canvas>();
    if (!rt || !canvas) return;
    const float canvasX = canvas->ScreenToCanvas(screen).x;
    const float centre = canvas->size().x * 0.5f;
    rt->anchoredPosition.x = canvasX - centre;
}

void Ball::OnCollisionEnter2D(const Collision2D& touch) {
    if (_fxShown) return;
    GameObject* other = touch.gameObject.get();
    if (!other || !(other->CompareTag("LeftBoxerLeg") || other->CompareTag("RightBoxerLeg"))) return;
    GameObject* root = touch.root.get();
    BoxerRig* kicker = root ? root->GetComponent<BoxerRig>() : nullptr;
    if (!kicker || !(kicker->itIsKick || LiveBoot(touch))) return;
    const Vec2 point = touch.contactCount > 0 ? touch.contacts[0].point : touch.point;
    StartSequence(KickEffect(point));
    Vec2 d = gameObject()->position() - point;
    const float len = d.Length();
    if (Rigidbody2D* rb = m_body.get(); rb && len > 1e-5f) rb->AddForce(d * (kKickImpulse / len), ForceMode2D::Impulse);
    ++MatchReport::Get().ballKicks;
}

Sequence Ball::KickEffect(Vec2 point) {
    _fxShown = true;
    if (GameObject* tpl = hitSparklesFX ? hitSparklesFX.get() : HeadController::DefaultSparklesFX()) {
        GameObject* s = Instantiate(tpl, point, 0);
        Destroy(s, 1.0f);
    }
    co_await Wait(1.0f);
    _fxShown = false;
}

void Ball::OnTriggerEnter2D(const Collision2D& trigger) {
    GameObject* gate = trigger.gameObject.get();
    if (!gate || !SoccerMode()) return;
    ModeCTRLSoccer* mode = m_currSoccerMode.get();
    if (!mode) return;
    if (gate->name() == "LeftGate") mode->GoalDetected(false);
    else if (gate->name() == "RightGate") mode->GoalDetected(true);
}
