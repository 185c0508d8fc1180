#pragma once
// A push button. Its look follows its state: normal, pressed (tinted and squashed while a
// pointer holds it) and disabled (greyed). A click (press and release over it, without a
// drag) or a submit runs onClick; the action is an ordinary value that can be read, copied
// to another button or replaced at run time.
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"

enum class ButtonTransition { None, ColorTint, SpriteSwap };

class Button : public ComponentOf<Button>, public IPointerHandler, public ISubmitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the Image on the button's object
    ButtonTransition transition = ButtonTransition::ColorTint;
    Color normalColor = Color::white;
    Color pressedColor = Color::RGB8(200, 200, 210);
    Color disabledColor = Color::RGB8(150, 150, 160, 200);
    Sprite pressedSprite;   // SpriteSwap looks
    Sprite disabledSprite;
    float pressedScale = 0.93f;  // squash while held (1 = none)
    float fadeDuration = 0.08f;  // real time
    UIEvent<> onClick;

    // Runs the click as a submit would: only when interactable and shown.
    void Submit();
    bool IsPressed() const { return pressCount_ > 0; }
    // Interactable and not inside a non-interactable canvas group.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnSubmit() override { Submit(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    Graphic* Target() const;
    void ApplyLook(bool instant);
    int pressCount_ = 0;
    std::vector<int> heldPointers_;
    float submitFlash_ = 0;
    Sprite normalSprite_;
    bool normalSpriteTaken_ = false;
    Color currentTint_ = Color::white;
    float currentScale_ = 1;
};
