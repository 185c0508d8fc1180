#pragma once
// The head of a fighter as a hit detector: a glove (or, in Kick and Soccer modes, a foot) of the
// opponent that touches it while its blow is live counts as one hit. The head shows the hit
// face, reports the hit to the match, sprays blood, pops a word, throws sparkles and is knocked
// back. One reaction per contact: the head reacts again only once it has separated from
// whatever it touched.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class Rigidbody2D;
class BoxerRig;

class HeadController : public ComponentOf<HeadController> {
public:
    bool itIsLeft = true;
    Ref<GameObject> bloodParticleFX;
    Ref<GameObject> hitWordsFX;
    Ref<GameObject> hitSparklesFX;
    std::vector<Sprite> wordFXs;
    bool bloodFxShown = false;
    Ref<Rigidbody2D> m_rb2d;
    std::string m_opponentHandTag = "RightBoxerHand";
    std::string m_opponentLegTag = "none";
    Ref<GameObject> m_levelPlane;
    Vec2 m_forceDirection{-300, 0};
    float m_forcePower = 300;

    HeadController() = default;
    HeadController(const HeadController&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void OnCloned(const CloneMap& map) override;

    // Three blood sprays at the body, each gone after 4 s (for an animation to call).
    void BloodyBathFX();

    // The game's own effects, used when a template does not bring its own.
    static GameObject* DefaultBloodFX();
    static GameObject* DefaultSparklesFX();
    static GameObject* DefaultWordFX();
    static const std::vector<Sprite>& DefaultWords();

private:
    void PlayHitEffects(Vec2 point);
    void ShowHitFace();
    void SpawnBlood(Vec2 point, float direction);
};
