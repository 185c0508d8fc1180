/*
 * Plays keyframed clips on a tree of game objects, driven by a state machine. Clips and
 * controllers are built first by adding keys, events, states and transitions; an Animator then
 * binds to its controller and keeps its own parameter values, triggers, current state and time.
 * Each step takes at most one transition, advances the time, fires the events passed and finally
 * writes the sampled pose. Event handlers may change state, swap the controller or disable the
 * object, so the step checks a serial number and the object's state before going on.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// Maps progress 0..1 within one key interval to the blend weight between its two keys.
float Eased(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        // Overshoots the target before settling: t = 0.5 already gives about 1.09, so blended
        // values can pass the next key.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        // A weight of 0 holds the left key's value until the next key's time is reached.
        case Ease::Step: return 0;
    }
    return t;
}

// Walks a slash-separated path down from root. "#2/Icon" takes the child at index 2, then its
// child named Icon; an empty path is root itself, and a step that finds nothing gives null. Among
// children with the same name the first one wins.
GameObject* Resolve(GameObject* root, const std::string& path) {
    GameObject* o = root;
    size_t i = 0;
    while (o && i < path.size()) {
        size_t j = path.find('/', i);
        std::string part = path.substr(i, j == std::string::npos ? std::string::npos : j - i);
        i = j == std::string::npos ? path.size() : j + 1;
        if (part.empty()) continue;
        if (part[0] == '#') {
            o = o->ChildAt(std::atoi(part.c_str() + 1));
        } else {
            GameObject* next = nullptr;
            for (GameObject* c : o->children())
                if (c->name() == part) { next = c; break; }
            o = next;
        }
    }
    return o;
}

// Needs keys sorted by time, which AnimationClip::Key maintains. Times outside the keys hold the
// first or last value, and an empty curve leaves out untouched.
void Evaluate(const AnimCurve& c, float t, float out[4]) {
    const auto& k = c.keys;
    if (k.empty()) return;
    if (t <= k.front().time) { std::copy(k.front().v, k.front().v + 4, out); return; }
    if (t >= k.back().time) { std::copy(k.back().v, k.back().v + 4, out); return; }
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        if (t < k[i + 1].time) {
            float span = k[i + 1].time - k[i].time;
            float u = span > 0 ? (t - k[i].time) / span : 1;
            // The left key's ease shapes the whole interval. With InQuad from 10 at 0 s to 20 at 1
            // s, t = 0.5 gives u = 0.25 and the value 12.5.
            u = Eased(k[i].ease, u);
            for (int j = 0; j < 4; ++j) out[j] = k[i].v[j] + (k[i + 1].v[j] - k[i].v[j]) * u;
            return;
        }
    }
}

void Apply(GameObject* o, AnimProperty p, const float v[4]) {
    switch (p) {
        case AnimProperty::Position:
            if (auto* rt = o->GetComponent<RectTransform>()) rt->anchoredPosition = {v[0], v[1]};
            else o->SetLocalPosition({v[0], v[1]});
            break;
        case AnimProperty::Scale: o->SetLocalScale({v[0], v[1]}); break;
        case AnimProperty::Rotation: o->SetLocalRotation(v[0]); break;
        // A CanvasGroup takes the alpha alone; otherwise every Graphic on the object gets it, and
        // a SpriteRenderer only when there is no Graphic. Only the alpha channel changes, so the
        // tint stays.
        case AnimProperty::Alpha:
            if (auto* g = o->GetComponent<CanvasGroup>()) {
                g->alpha = v[0];
            } else {
                bool any = false;
                for (auto* gr : o->GetComponents<Graphic>()) { gr->color.a = v[0]; any = true; }
                if (!any)
                    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color.a = v[0];
            }
            break;
        case AnimProperty::Color: {
            Color c{v[0], v[1], v[2], v[3]};
            bool any = false;
            for (auto* gr : o->GetComponents<Graphic>()) { gr->color = c; any = true; }
            if (!any)
                if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color = c;
            break;
        }
        case AnimProperty::Active: {
            bool on = v[0] >= 0.5f;
            // Sampling runs over and over, so SetActive is called only when the state really
            // changes.
            if (o->activeSelf() != on) o->SetActive(on);
            break;
        }
        case AnimProperty::FillAmount:
            if (auto* img = o->GetComponent<Image>()) img->fillAmount = v[0];
            break;
    }
}
}  // namespace

// Frames become seconds here: 90 frames at 60 fps give a length of 1.5. A rate that is not
// positive falls back to 60, which keeps the later divisions by frameRate valid, and a negative
// length becomes 0.
AnimationClip::AnimationClip(std::string n, float lengthFrames, float fps, ClipEnd e)
    : name(std::move(n)), frameRate(fps > 0 ? fps : 60), length(std::max(0.0f, lengthFrames) / (fps > 0 ? fps : 60)),
      end(e) {}

std::shared_ptr<AnimationClip> AnimationClip::Make(std::string n, float lengthFrames, float fps, ClipEnd e) {
    return std::make_shared<AnimationClip>(std::move(n), lengthFrames, fps, e);
}

// Adds one key to the curve for this path and property, creating the curve on first use, so calls
// for the same target build up a single curve.
AnimationClip& AnimationClip::Key(const std::string& path, AnimProperty p, float frame,
                                  std::initializer_list<float> values, Ease ease) {
    AnimCurve* curve = nullptr;
    for (auto& c : curves)
        if (c.path == path && c.property == p) curve = &c;
    if (!curve) {
        curves.push_back({path, p, {}});
        curve = &curves.back();
    }
    Keyframe k;
    k.time = frame / frameRate;
    k.ease = ease;
    int i = 0;
    // Values after the fourth are dropped, since a key holds at most four channels.
    for (float v : values) if (i < 4) k.v[i++] = v;
    // Keys may be added in any order. One with an equal time goes after the existing one, so two
    // keys at the same frame inside a curve make a jump to the later-added value.
    auto it = std::upper_bound(curve->keys.begin(), curve->keys.end(), k.time,
                               [](float t, const Keyframe& kk) { return t < kk.time; });
    curve->keys.insert(it, k);
    return *this;
}
AnimationClip& AnimationClip::KeyPosition(const std::string& path, float f, Vec2 v, Ease e) {
    return Key(path, AnimProperty::Position, f, {v.x, v.y}, e);
}
AnimationClip& AnimationClip::KeyScale(const std::string& path, float f, Vec2 v, Ease e) {
    return Key(path, AnimProperty::Scale, f, {v.x, v.y}, e);
}
AnimationClip& AnimationClip::KeyRotation(const std::string& path, float f, float deg, Ease e) {
    return Key(path, AnimProperty::Rotation, f, {deg}, e);
}
AnimationClip& AnimationClip::KeyAlpha(const std::string& path, float f, float a, Ease e) {
    return Key(path, AnimProperty::Alpha, f, {a}, e);
}
AnimationClip& AnimationClip::KeyColor(const std::string& path, float f, Color c, Ease e) {
    return Key(path, AnimProperty::Color, f, {c.r, c.g, c.b, c.a}, e);
}
// Always uses Step, so the value stays at exactly 0 or 1 between keys instead of blending across
// the 0.5 threshold in Apply.
AnimationClip& AnimationClip::KeyActive(const std::string& path, float f, bool on) {
    return Key(path, AnimProperty::Active, f, {on ? 1.0f : 0.0f}, Ease::Step);
}
AnimationClip& AnimationClip::KeyFill(const std::string& path, float f, float amount, Ease e) {
    return Key(path, AnimProperty::FillAmount, f, {amount}, e);
}
AnimationClip& AnimationClip::Event(float frame, std::string function, AnimArg arg) {
    AnimEvent e{frame / frameRate, std::move(function), std::move(arg)};
    // Keeps events sorted by time, with those of equal time in the order they were added.
    auto it = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimEvent& ev) { return t < ev.time; });
    events.insert(it, std::move(e));
    return *this;
}

// Writes the pose at t seconds; callers do the looping or clamping. Curves whose target is not
// found are skipped, so a clip can run on a tree that lacks some of its objects.
void AnimationClip::Sample(GameObject* root, float t) const {
    for (const auto& c : curves) {
        GameObject* o = Resolve(root, c.path);
        if (!o || c.keys.empty()) continue;
        float v[4] = {0, 0, 0, 0};
        Evaluate(c, t, v);
        Apply(o, c.property, v);
        // A curve may just have switched the root off, directly or through code run by that
        // change, so the remaining curves are left unapplied.
        if (root->IsDestroyed() || !root->activeInHierarchy()) return;
    }
}

AnimTransition& AnimTransition::When(std::string param, CondMode mode, float threshold) {
    conditions.push_back({std::move(param), mode, threshold});
    return *this;
}

AnimState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    // The first state added becomes the default. The name is copied here before the next line
    // moves it away.
    if (defaultState.empty()) defaultState = name;
    states.push_back({std::move(name), std::move(clip), speed});
    return states.back();
}
// An empty from means any state. The order of adding matters, because CheckTransitions takes the
// first match.
AnimTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}
// Adding the same name again replaces its type and default. Animators copy defaults in Bind, so
// one that is already bound keeps its current values.
void AnimatorController::AddParameter(std::string name, ParamType type, float def) {
    parameters[std::move(name)] = {type, def};
}
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---- Animator ----

const AnimState* Animator::State() const {
    // Null covers both an unbound animator and the -1 that FindState returns for an unknown name,
    // so callers need a single check.
    if (!bound_ || stateIndex_ < 0 || stateIndex_ >= static_cast<int>(bound_->states.size())) return nullptr;
    return &bound_->states[stateIndex_];
}

// Starts over with the current controller: values, triggers and state are dropped, the declared
// defaults are loaded and the default state is entered. The public calls compare bound_ with
// controller and bind late, so assigning a new controller takes effect at the next such call or
// step.
void Animator::Bind() {
    bound_ = controller;
    values_.clear();
    triggers_.clear();
    stateIndex_ = -1;
    stateName_.clear();
    time_ = 0;
    if (!bound_) return;
    // Triggers live in their own map and start unset, whatever default they were declared with.
    for (auto& [name, p] : bound_->parameters)
        if (p.type != ParamType::Trigger) values_[name] = p.defaultValue;
    Enter(bound_->FindState(bound_->defaultState), 0);
}

// Every state change passes through here. Raising the serial tells a running FireEvents or Step
// that its state was replaced, even when the same state is entered again, and fresh_ makes the
// next step include events at time 0.
void Animator::Enter(int index, float t) {
    stateIndex_ = index;
    const AnimState* st = State();
    stateName_ = st ? st->name : std::string();
    time_ = t;
    fresh_ = true;
    ++serial_;
}

void Animator::OnEnable() {
    // Re-enabling restarts from the default state unless keepStateOnDisable is set; a changed
    // controller forces a fresh bind either way.
    if (!keepStateOnDisable || bound_ != controller) Bind();
}

void Animator::OnCloned(const CloneMap&) {
    // Dropping the binding makes a clone with a controller bind afresh on first use instead of
    // continuing from copied state.
    bound_.reset();
    stateIndex_ = -1;
}

void Animator::SetEventHandler(const std::string& function, std::function<void(const AnimArg&)> fn) {
    if (fn) handlers_[function] = std::move(fn);
    else handlers_.erase(function);
}

bool Animator::HasParameter(const std::string& name) const {
    return controller && controller->parameters.count(name) > 0;
}

void Animator::SetTrigger(const std::string& name) {
    // Binding has to come before the trigger is stored, because Bind clears all triggers and would
    // lose it at the next step. The value setters below bind first for the same reason.
    if (bound_ != controller) Bind();
    if (!HasParameter(name)) {
        Log::Debugf("VESK| Animator on '{}': no parameter '{}'", gameObject()->name(), name);
        return;
    }
    // Stays set until a transition that tests it is taken, ResetTrigger is called or the animator
    // binds again.
    triggers_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }
void Animator::SetBool(const std::string& name, bool v) {
    if (bound_ != controller) Bind();
    // Booleans, integers and floats share one float map, with true stored as 1, so Conditions can
    // compare them all alike.
    values_[name] = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second != 0;
}
void Animator::SetInteger(const std::string& name, int v) {
    if (bound_ != controller) Bind();
    values_[name] = static_cast<float>(v);
}
int Animator::GetInteger(const std::string& name) const {
    auto it = values_.find(name);
    // The cast cuts toward zero, so a stored 2.7 reads as 2; an unknown name reads as 0.
    return it == values_.end() ? 0 : static_cast<int>(it->second);
}
void Animator::SetFloat(const std::string& name, float v) {
    if (bound_ != controller) Bind();
    values_[name] = v;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
}

// Jumps to a state without looking at transitions. The time is a fraction of the clip: 0.5 in a 2
// s clip starts at 1 s.
void Animator::Play(const std::string& state, float normalizedTime) {
    if (bound_ != controller) Bind();
    if (!bound_) return;
    int idx = bound_->FindState(state);
    if (idx < 0) {
        Log::Errorf("VESK| Animator on '{}': no state '{}'", gameObject()->name(), state);
        return;
    }
    const AnimState& st = bound_->states[idx];
    float len = st.clip ? st.clip->length : 0;
    Enter(idx, normalizedTime * len);
    // Clearing the flag set by Enter means events exactly at the start time do not fire, since the
    // next step covers only later times.
    fresh_ = false;
    // The pose is written at once, so the object does not show the old one until the next
    // LateUpdate.
    if (st.clip) st.clip->Sample(gameObject(), std::min(time_, len));
}

// Restarts the current state at a frame: frame 30 at 60 fps is 0.5 s. Negative frames count as 0.
void Animator::PlayFromFrame(float frame) {
    if (bound_ != controller) Bind();
    const AnimState* st = State();
    if (!st || !st->clip) return;
    int idx = stateIndex_;
    Enter(idx, std::max(0.0f, frame) / st->clip->frameRate);
    fresh_ = false;
    st->clip->Sample(gameObject(), std::min(time_, st->clip->length));
}

const AnimationClip* Animator::currentClip() const {
    const AnimState* st = State();
    return st ? st->clip.get() : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimState* st = State();
    if (!st) return info;
    info.name = st->name;
    info.speed = st->speed;
    float len = st->clip ? st->clip->length : 0;
    // Not wrapped for loops: 5 s into a 2 s clip gives 2.5. A clip of zero length counts as
    // finished once any time has passed, so exit times up to 1 can still be met.
    info.normalizedTime = len > 0 ? time_ / len : (time_ > 0 ? 1.0f : 0.0f);
    // Playing time at the state's speed: a 2 s clip at speed 2 reports 1 s.
    info.length = st->speed != 0 ? len / std::fabs(st->speed) : len;
    return info;
}

// All conditions must hold, and an empty list holds. A parameter the controller does not declare
// makes the transition fail.
bool Animator::Conditions(const AnimTransition& t) const {
    for (const auto& c : t.conditions) {
        auto pit = bound_->parameters.find(c.param);
        if (pit == bound_->parameters.end()) return false;
        if (pit->second.type == ParamType::Trigger) {
            auto it = triggers_.find(c.param);
            bool set = it != triggers_.end() && it->second;
            // For a trigger, If needs it set and every other mode needs it unset; thresholds play
            // no part.
            if ((c.mode == CondMode::If) != set) return false;
            continue;
        }
        float v = GetFloat(c.param);
        switch (c.mode) {
            case CondMode::If: if (v == 0) return false; break;
            case CondMode::IfNot: if (v != 0) return false; break;
            case CondMode::Greater: if (!(v > c.threshold)) return false; break;
            case CondMode::Less: if (!(v < c.threshold)) return false; break;
            case CondMode::Equals: if (v != c.threshold) return false; break;
            case CondMode::NotEqual: if (v == c.threshold) return false; break;
        }
    }
    return true;
}

// Takes at most one transition, the first that qualifies in the order they were added. Returns
// whether a state was entered.
bool Animator::CheckTransitions() {
    const AnimState* cur = State();
    float nt = GetCurrentAnimatorStateInfo().normalizedTime;
    // Transitions from any state are looked at first, then the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : bound_->transitions) {
            bool any = t.from.empty();
            // The first pass keeps only transitions with an empty from, the second only those with
            // a named one.
            if ((pass == 0) != any) continue;
            if (!any && (!cur || t.from != cur->name)) continue;
            if (any && cur && t.to == cur->name && !t.canTransitionToSelf) continue;
            // The normalized time keeps growing in a loop, so an exit time of 0.9 stays passed
            // after the first 90% of the first round.
            if (t.hasExitTime && nt < t.exitTime) continue;
            // With neither an exit time nor a condition, a transition is never taken.
            if (!t.hasExitTime && t.conditions.empty()) continue;
            if (!Conditions(t)) continue;
            int idx = bound_->FindState(t.to);
            if (idx < 0) continue;
            // Only the transition actually taken uses up its triggers; those tested by rejected
            // ones stay set.
            for (const auto& c : t.conditions) {
                auto pit = bound_->parameters.find(c.param);
                if (pit != bound_->parameters.end() && pit->second.type == ParamType::Trigger) triggers_.erase(c.param);
            }
            Enter(idx, 0);
            return true;
        }
    }
    return false;
}

// A handler registered for the function name takes the event alone. Otherwise every receiver
// component on the object is offered it.
void Animator::Dispatch(const AnimEvent& e) {
    ++eventsFired_;
    auto it = handlers_.find(e.function);
    if (it != handlers_.end()) {
        // Copied because the handler may replace or remove itself through SetEventHandler while it
        // runs.
        auto fn = it->second;
        Engine::Guard("animation event", [&] { fn(e.arg); });
        return;
    }
    bool handled = false;
    // Collected before any call, so a receiver that adds or removes components does not disturb
    // the loop over the component list.
    std::vector<IAnimationEventReceiver*> receivers;
    for (auto& c : gameObject()->components())
        if (!c->destroyPending_)
            if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get())) receivers.push_back(r);
    for (auto* r : receivers) {
        // The call stands left of ||, so later receivers are still called after one has answered.
        Engine::Guard("animation event", [&] { handled = r->OnAnimationEvent(e.function, e.arg) || handled; });
    }
    if (!handled) Log::Debugf("VESK| Animator on '{}': nothing answers '{}'", gameObject()->name(), e.function);
}

// Fires the events passed between two unwrapped times, in time order across loop rounds.
void Animator::FireEvents(float from, float to) {
    const AnimState* st = State();
    if (!st || !st->clip || to <= from) return;
    // A handler may drop the last other reference to the clip, while due still points into its
    // events.
    std::shared_ptr<AnimationClip> keep = st->clip;
    const AnimationClip& clip = *keep;
    if (clip.events.empty()) return;
    uint64_t serial = serial_;
    float len = clip.length;
    bool loop = clip.end == ClipEnd::Loop && len > 0;
    // Occurrences of each event time in (from, to]; an event at 0 fires on entry.
    std::vector<std::pair<float, const AnimEvent*>> due;
    for (const auto& e : clip.events) {
        if (loop) {
            // k0 is the first round whose occurrence lies after from. With a 1 s loop and an event
            // at 0.25, going from 0.9 to 2.3 gives k0 = 1 and fires at 1.25 and 2.25.
            float k0 = std::floor((from - e.time) / len) + 1;
            for (float k = std::max(0.0f, k0);; k += 1) {
                float at = e.time + k * len;
                if (at > to) break;
                if (at > from || (from < 0 && at >= 0)) due.push_back({at, &e});
            }
        } else {
            if ((e.time > from || (from < 0 && e.time >= 0)) && e.time <= to) due.push_back({e.time, &e});
        }
    }
    // The list was gathered event by event, so rounds are mixed until sorted. The stable sort
    // keeps events of equal time in clip order.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& d : due) {
        AnimEvent copy = *d.second;  // the hook may change the controller
        Dispatch(copy);
        // Once a handler has entered a state, disabled the animator or destroyed the object, the
        // remaining events belong to playback that has ended.
        if (serial != serial_ || !isActiveAndEnabled() || gameObject()->IsDestroyed()) return;
    }
}

// The unscaled mode takes its step from the unscaled delta time instead of the scaled one.
void Animator::LateUpdate() {
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    Step(dt);
}

void Animator::Step(float dt) {
    if (bound_ != controller) Bind();
    if (!bound_) return;
    if (CheckTransitions()) {
        // entered a new state at time 0
    }
    const AnimState* st = State();
    if (!st) return;
    // Hooks may swap the controller; keep what is being played alive until this step ends.
    std::shared_ptr<AnimatorController> keepController = bound_;
    std::shared_ptr<AnimationClip> keepClip = st->clip;
    // Just below zero after entry, so an event at time 0 falls inside the interval that FireEvents
    // checks, even if the step advances by nothing.
    float from = fresh_ ? -1e-6f : time_;
    float adv = dt * speed * st->speed;
    // Clips do not run backwards; a negative speed holds the time still.
    if (adv < 0) adv = 0;
    time_ += adv;
    bool wasFresh = fresh_;
    fresh_ = false;
    if (!keepClip) return;
    // While the time stands still nothing is sampled, so values written by other code stay. A
    // newly entered state still gets its first pose.
    if (adv > 0 || wasFresh) {
        uint64_t serial = serial_;
        FireEvents(from, time_);
        // After a handler has changed state or switched the object off, writing the old clip's
        // pose would overwrite the new one.
        if (serial != serial_ || !isActiveAndEnabled() || gameObject()->IsDestroyed()) return;
        const AnimationClip& clip = *keepClip;
        float len = clip.length;
        // time_ itself is never wrapped: 2.5 s into a 1 s loop samples at 0.5, while other clips
        // hold their end pose.
        float t = clip.end == ClipEnd::Loop && len > 0 ? std::fmod(time_, len) : std::min(time_, len);
        clip.Sample(gameObject(), t);
        // Comes last, so the final events and the end pose are applied before the object switches
        // off.
        if (clip.end == ClipEnd::Deactivate && time_ >= len && gameObject()->activeSelf()) gameObject()->SetActive(false);
    }
}
