#pragma once
// An on/off switch for settings: a rounded track that turns from grey to green and a knob that
// slides across (real time). A tap or a submit toggles it.
#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIEvent.h"

class Switch : public ComponentOf<Switch>, public IPointerHandler, public ISubmitHandler {
public:
    bool interactable = true;
    Ref<Image> track;
    Ref<RectTransform> knob;
    Color onColor = Color::RGB8(76, 205, 96);
    Color offColor = Color::RGB8(160, 166, 182);
    float slideTime = 0.12f;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    void Toggle() { SetIsOn(!isOn_); }

    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit() override;
    void Awake() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Apply(float t);
    bool isOn_ = false;
    float shown_ = 0;  // 0 off .. 1 on, animated
};
