#pragma once
// Clips the children of its element to its rectangle (scroll viewports). Pointers outside the
// rectangle do not reach the clipped children either.
#include "platform/core/Object.h"

class RectMask : public ComponentOf<RectMask> {};
