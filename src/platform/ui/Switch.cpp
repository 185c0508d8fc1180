/*
 * Keeps the on/off state, which SetIsOn changes at once along with the event, apart from shown_,
 * which LateUpdate slides toward it and Apply turns into track colour and knob position.
 */
#include "platform/ui/Switch.h"

#include <algorithm>

#include "platform/core/Time.h"

void Switch::Awake() {
    shown_ = isOn_ ? 1.0f : 0.0f;
    Apply(shown_);
}

void Switch::OnCloned(const CloneMap& map) {
    track = map.Remap(track);
    knob = map.Remap(knob);
}

void Switch::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (notify) onValueChanged.Invoke(isOn_);
}

void Switch::OnPointerClick(const PointerEventData&) {
    if (interactable) Toggle();
}
void Switch::OnSubmit() {
    if (interactable && isActiveAndEnabled()) Toggle();
}

void Switch::LateUpdate() {
    float target = isOn_ ? 1.0f : 0.0f;
    if (shown_ != target) {
        // A slideTime of zero or less finishes the slide in one frame.
        float step = slideTime > 0 ? Time::unscaledDeltaTime / slideTime : 1.0f;
        shown_ = target > shown_ ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
    }
    Apply(shown_);
}

void Switch::Apply(float t) {
    float e = t * t * (3 - 2 * t);
    if (track) track->color = Color::Lerp(offColor, onColor, e);
    if (knob && track) {
        RectTransform* tr = track->rectTransform();
        // Distance from the centre, less a 6 unit gap: a 150 wide track and a 60 wide knob give 90
        // * 0.5 - 6 = 39.
        float travel = std::max(0.0f, tr->size().x - knob->size().x) * 0.5f - 6;
        knob->anchorMin = knob->anchorMax = {0.5f, 0.5f};
        knob->anchoredPosition = {-travel + 2 * travel * e, 0};
    }
}
