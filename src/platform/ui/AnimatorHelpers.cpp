#include "platform/ui/AnimatorHelpers.h"

float AnimationFrame60(const Animator& a) {
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo();
    return info.normalizedTime * info.length * 60.0f;
}

Sequence WaitForAnimationFrame(Ref<Animator> animator, float targetFrame) {
    co_await Wait(0.1f);
    while (true) {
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
    if (panel) panel->SetActive(false);
}
