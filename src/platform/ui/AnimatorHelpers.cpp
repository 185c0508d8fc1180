/*
 * Stock pieces for showing and hiding panels: ShowHideController declares the Finish trigger that
 * HidePanel sets, and FadeOutClip's 18 frames at 60 per second last the 0.3 s HidePanel waits.
 */
#include "platform/ui/AnimatorHelpers.h"

std::shared_ptr<AnimatorController> ShowHideController(std::shared_ptr<AnimationClip> show,
                                                       std::shared_ptr<AnimationClip> hide) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", std::move(show));
    c->AddState("Hide", std::move(hide));
    c->AddParameter("Finish", ParamType::Trigger);
    c->AddAnyStateTransition("Hide").When("Finish");
    return c;
}

std::shared_ptr<AnimationClip> FadeOutClip() {
    auto hide = AnimationClip::Make("Hide", 18, 60, ClipEnd::Hold);
    hide->KeyAlpha("", 0, 1).KeyAlpha("", 16, 0);
    return hide;
}

float AnimationFrame60(const Animator& a) {
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo();
    // Half way through a 2 s state this gives 0.5 x 2 x 60 = 60.
    return info.normalizedTime * info.length * 60.0f;
}

Sequence WaitForAnimationFrame(Ref<Animator> animator, float targetFrame) {
    co_await Wait(0.1f);
    while (true) {
        // Tested again after every suspension, because the object may be destroyed or hidden
        // between frames.
        if (!animator || !animator->gameObject()->activeInHierarchy()) co_return;
        if (AnimationFrame60(*animator) >= targetFrame) co_return;
        co_await NextFrame();
    }
}

Sequence HidePanel(Ref<GameObject> panel) {
    if (!panel) co_return;
    Animator* anim = panel->GetComponent<Animator>();
    if (!anim) {
        panel->SetActive(false);
        co_return;
    }
    anim->SetTrigger("Finish");
    co_await Wait(0.3f);
    // The panel may have been destroyed during the wait.
    if (panel) panel->SetActive(false);
}
