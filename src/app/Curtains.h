#pragma once
// The curtains that cover every change of scene. Two kinds, each a full-screen object built under
// a canvas (add it last, so it draws over the screen's other widgets), hidden until shown:
//
// The VS curtain: a blue half from the left and a red half from the right meet in a slanted
// seam, each carrying its fighter's portrait and name, with a "VS" badge landing on the seam.
// Its children keep fixed places: 4 and 5 the left portrait (a large faded one behind, the main
// one in front), 6 and 7 the right portrait, 10 the left name, 11 the right name.
//   - Closing (the arena's TransitionUIStart, the menu's TransitionUI): Show() plays "Close";
//     the halves are shut by frame 24, the badge lands by frame 40, frame 100 is reached after
//     1.67 s and the state (1.75 s long) then holds the closed picture.
//   - Opening (the arena's TransitionUIFinish): shown, it stands closed ("Closed"); Open()
//     plays its "Start" state, which holds a moment, parts the halves and hides the curtain.
//
// The wipe (TransitionUI_TRX2): a navy band with the game's name sweeping across the screen,
// animated in real time (a paused or slowed game does not hold it up).
//   - Closing (leaving the arena): covered after 0.5 s of real time, then it holds.
//   - Opening (arriving in the menu): starts covered, sweeps away in 0.5 s and hides itself.
//
//   GameObject* c = Curtains::BuildVS(canvas, "TransitionUIStart", Curtains::Kind::Closing);
//   Curtains::FillVS(c, leftId, rightId);
//   Curtains::Show(c);
//   co_await WaitForAnimationFrame(Ref<Animator>(c->GetComponent<Animator>()), 100);
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace Curtains {
enum class Kind { Closing, Opening };

// Frames (at 60 per second) of the VS curtain's "Close" state.
inline constexpr float kVSShutFrame = 24;
inline constexpr float kVSCloseFrames = 105;
// Frames of the wipe's sweep (real time).
inline constexpr float kWipeFrames = 30;

GameObject* BuildVS(GameObject* parent, const std::string& name, Kind kind);
// Queues the VS curtain's pictures for the art workers ahead of a scene's other art: a scene
// reached through the curtain shows it in its first frame.
void PaintVSAhead();
GameObject* BuildWipe(GameObject* parent, const std::string& name, Kind kind);

// Puts each fighter's portrait in both of its portrait children and its name in its name child.
void FillVS(GameObject* curtain, const Sprite& leftIcon, const std::string& leftName, const Sprite& rightIcon,
            const std::string& rightName);
// The same from catalogue boxer ids; rightIsDummy shows the training dummy on the right.
void FillVS(GameObject* curtain, int leftId, int rightId, bool rightIsDummy = false);
// The catalogue name of a boxer ("BOXER <id>" when the catalogue has none).
std::string BoxerName(int boxerId);
inline constexpr const char* kDummyName = "TRAINING DUMMY";

// Activates the curtain and plays its first state from the start (Close, Closed); notes its name.
void Show(GameObject* curtain);
// An opening curtain: shows it and plays its "Start" state (a wipe: its "Open" state).
void Open(GameObject* curtain);

// Every curtain shown in this run, by name, in order (the --report's `curtains`).
const std::vector<std::string>& ShownLog();
void ClearShownLog();
}  // namespace Curtains
