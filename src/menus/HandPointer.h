#pragma once
// The white pointing hand of the tutorial, bobbing over a target with a ring pulsing at its
// fingertip. In the menu it takes over the target's click (a tap on the hand does what a tap on
// the target would, then the hand closes) and dims everything else, so a tap elsewhere cannot
// strand the walk. In the arena it passes presses and releases on to the target's trigger list.
// Closing plays its fade, which switches it off and so ends every wait on it.
#include <memory>
#include <string>

#include "platform/core/Engine.h"

class Animator;
class Button;
class EventTriggerList;

class HandPointer : public ComponentOf<HandPointer> {
public:
    Ref<GameObject> PointerButton;  // "ButtonHolder" > "PointerButton"
    Ref<GameObject> HandPicture;    // "Hand": its picture and the ring
    Ref<GameObject> DimPieces;      // "Dim" (menu only, drawn first): four panels around the target
    Ref<Animator> CurrentAnimator;
    Ref<GameObject> Target;
    Vec2 HandOffset{0, 0};
    // The arena's forwarding.
    std::shared_ptr<EventTriggerList> TargetTriggers;
    bool CloseOnPress = false;
    bool HoldPress = false;

    HandPointer() = default;
    HandPointer(const HandPointer&) = default;

    // Menu: the hand over a button; a tap runs the button's click and closes the hand.
    void PointAtButton(Button* target, Vec2 handOffset = {0, 0});
    // Arena: the hand over a control; presses (and releases unless holdPress) go to its list.
    void PointAtTriggers(GameObject* target, std::shared_ptr<EventTriggerList> triggers, bool closeOnPress,
                         bool holdPress);
    void Close();
    bool Showing() const { return gameObject()->activeInHierarchy(); }
    // The centre of the hand's button, in the coordinates an input script's click takes.
    Vec2 ScriptPoint() const;

    void LateUpdate() override;

private:
    void Place();
    bool m_closing = false;
};

// Builds the hand pointer under a layer (hidden); `dim` adds the four dimming panels.
GameObject* BuildHandPointer(GameObject* layer, bool dim);
// A point of the screen in the coordinates an input script's click takes.
Vec2 ScriptPointOf(GameObject* uiObject);
