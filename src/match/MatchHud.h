#pragma once
// The fight's heads-up display around the mode panels: plates in the fighters' colours behind
// the Crazy scores, and each fighter's face and name beside its score or its bars. It is drawn
// beside the panels (under them, not among their children) and shows with whichever panel shows.
#include <string>

#include "platform/core/Engine.h"

class Image;
class Text;

class MatchHud : public ComponentOf<MatchHud> {
public:
    Ref<GameObject> crazyPart, realPart;
    Ref<Image> crazyFaces[2], realFaces[2];
    Ref<Text> crazyNames[2], realNames[2];

    MatchHud() = default;
    MatchHud(const MatchHud&) = default;

    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

    // Builds the display under canvas; call it before the mode panels are built, so they draw
    // over it.
    static MatchHud* Build(GameObject* canvas);

private:
    void TakeFighters();
    int m_leftId = -1, m_rightId = -1;
};
