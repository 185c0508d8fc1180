#pragma once
// A pick-up on the field that the player's fighter can take once: it counts as a hit of power
// 151 on the left fighter, sparkles and disappears. Nothing in the game places one by itself; a
// scene may place the template "Props/Pickable" (a glowing star).
#include "platform/core/Engine.h"

class PickableCTRL : public ComponentOf<PickableCTRL> {
public:
    PickableCTRL() = default;
    PickableCTRL(const PickableCTRL&) = default;

    bool canPick = true;
    Ref<GameObject> pickedUpSparklesFX;

    void OnTriggerEnter2D(const Collision2D& touch) override;
    void OnCloned(const CloneMap& map) override { pickedUpSparklesFX = map.Remap(pickedUpSparklesFX); }
};
