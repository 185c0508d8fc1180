#pragma once
// Glyphs made ahead for screens built hidden. A text's first draw makes the glyphs it shows, and
// an outlined glyph of a large size takes the font renderer most of a millisecond: a results
// screen shown at once made two hundred of them in one frame. Texts queued here have theirs made
// while they are still hidden, a little at the end of each frame that has time left.
#include <cstddef>

class GameObject;

namespace GlyphsAhead {
// Queues every text under root, hidden or shown (a shown one is drawn, and so made, anyway), as
// they are at the first step after this.
void Queue(GameObject* root);
// Makes queued glyphs for up to ms, but never past the point where the frame, counted from its
// start, has taken kFrameMs. Runs by itself at the end of each frame once something is queued.
void Step(double ms);
constexpr double kStepMs = 1.5, kFrameMs = 8.0;
size_t Pending();  // texts and screens still queued (tests)
void Clear();
}  // namespace GlyphsAhead
