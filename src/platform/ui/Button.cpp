/*
 * Turns pointer and submit events into a click action and a look. The pointer handlers keep the
 * set of pointers holding the button, a submit starts a short flash, and LateUpdate feeds both
 * into ApplyLook, which eases tint and scale toward the current state. Interactability is worked
 * out afresh at each use, so a change in a parent group shows on the next LateUpdate.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Image>();
    if (Graphic* g = targetGraphic.get()) g->raycastTarget = true;
    ApplyLook(true);
}

void Button::OnCloned(const CloneMap& map) {
    targetGraphic = map.Remap(targetGraphic);
    pressCount_ = 0;
    heldPointers_.clear();
}

Graphic* Button::Target() const { return targetGraphic.get(); }

// A single non-interactable group on the button's own object or on any ancestor is enough to block
// it.
bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

void Button::Submit() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // No pointer holds a submitted button, so this timer gives it the pressed look for 0.1 s of
    // real time.
    submitFlash_ = 0.1f;
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    // Re-entering repeats the press, so an id already in the list is not added twice; one release
    // then clears it.
    if (std::find(heldPointers_.begin(), heldPointers_.end(), e.pointerId) == heldPointers_.end())
        heldPointers_.push_back(e.pointerId);
    pressCount_ = static_cast<int>(heldPointers_.size());
}
void Button::OnPointerUp(const PointerEventData& e) {
    heldPointers_.erase(std::remove(heldPointers_.begin(), heldPointers_.end(), e.pointerId), heldPointers_.end());
    pressCount_ = static_cast<int>(heldPointers_.size());
}
void Button::OnPointerExit(const PointerEventData& e) { OnPointerUp(e); }
void Button::OnPointerEnter(const PointerEventData& e) {
    // Sliding back onto the button while still holding shows the press again.
    if (EventSystem::PressedObject(e.pointerId) == gameObject()) OnPointerDown(e);
}
void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    heldPointers_.clear();
    pressCount_ = 0;
    submitFlash_ = 0;
    // LateUpdate does not fade a disabled button, so the look snaps to its released state here.
    ApplyLook(true);
}

void Button::LateUpdate() {
    if (submitFlash_ > 0) submitFlash_ -= Time::unscaledDeltaTime;
    ApplyLook(false);
}

void Button::ApplyLook(bool instant) {
    bool inter = IsInteractable();
    bool pressed = inter && (pressCount_ > 0 || submitFlash_ > 0);
    Graphic* g = Target();
    Color want = !inter ? disabledColor : (pressed ? pressedColor : normalColor);
    float wantScale = pressed ? pressedScale : 1.0f;
    // The share of the remaining gap closed this frame: 0.016 s with a 0.08 s fade gives 0.2, so
    // the change slows as it nears its goal. Capped at 1 so a long frame cannot overshoot.
    float k = instant || fadeDuration <= 0 ? 1.0f : std::min(1.0f, Time::unscaledDeltaTime / fadeDuration);
    currentTint_ = Color::Lerp(currentTint_, want, k);
    currentScale_ = currentScale_ + (wantScale - currentScale_) * k;
    if (g) {
        if (transition == ButtonTransition::ColorTint) {
            g->stateTint = currentTint_;
        } else if (transition == ButtonTransition::SpriteSwap) {
            if (auto* img = dynamic_cast<Image*>(g)) {
                // Taken once, before the first swap overwrites the image's sprite; later the image
                // may hold a pressed or disabled look.
                if (!normalSpriteTaken_) {
                    normalSprite_ = img->sprite;
                    normalSpriteTaken_ = true;
                }
                const Sprite& s = !inter && disabledSprite ? disabledSprite : (pressed && pressedSprite ? pressedSprite : normalSprite_);
                img->sprite = s;
            }
        }
    }
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->drawScale = {currentScale_, currentScale_};
}
