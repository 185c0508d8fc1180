#pragma once
// Lines up the active children of an element (lists of offers, achievements, pages): top to
// bottom or left to right with spacing and padding, centred across; optionally grows the
// element along the line to fit them (scroll contents).
#include "platform/core/Object.h"

struct UIRect;

class LayoutGroup : public ComponentOf<LayoutGroup> {
public:
    enum class Axis { Horizontal, Vertical };
    Axis axis = Axis::Vertical;
    float spacing = 10;
    float paddingStart = 0;  // top (vertical) or left (horizontal)
    float paddingEnd = 0;
    bool fitContent = false;
    bool stretchAcross = false;  // children fill the cross axis

    void Arrange(const UIRect& ownRect);
    void LateUpdate() override;
};
