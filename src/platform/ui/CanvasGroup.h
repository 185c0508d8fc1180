#pragma once
// Fades and locks a whole UI subtree: alpha multiplies every graphic below; a group that is not
// interactable disables its buttons; one that does not block raycasts lets pointers through.
#include "platform/core/Object.h"

class CanvasGroup final : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
