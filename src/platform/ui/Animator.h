#pragma once
// Keyframe animation for objects of the tree (UI and world alike).
//
// An AnimationClip has a frame rate and a length and holds curves (a child path, a property,
// keyframes with easing) and events (at a frame, a named hook with one optional argument).
// An AnimatorController holds states (a clip and a speed each), parameters (bool, int, float,
// trigger) and transitions between states (from a state or from any state, on conditions and/or
// at an exit time). The Animator component plays a controller on its object.
//
// Normalised time is the state's time over the clip length: it keeps growing while a clip
// holds its last frame (and counts loops of a looping clip), so "normalised time x state
// length x 60 >= frame" works for waits. A clip ends by looping, holding its last frame, or
// deactivating the animator's object. Event hooks go to the animator's own handlers first,
// then to every component on its object implementing IAnimationEventReceiver.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

enum class AnimProperty { Position, Scale, Rotation, Alpha, Color, Active, FillAmount };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, Step };
enum class ClipEnd { Loop, Hold, Deactivate };

// Optional argument of an animation event.
struct AnimArg {
    enum class Kind { None, Float, Int, String } kind = Kind::None;
    float f = 0;
    int i = 0;
    std::string s;
    static AnimArg Float(float v) { AnimArg a; a.kind = Kind::Float; a.f = v; a.i = static_cast<int>(v); return a; }
    static AnimArg Int(int v) { AnimArg a; a.kind = Kind::Int; a.i = v; a.f = static_cast<float>(v); return a; }
    static AnimArg String(std::string v) { AnimArg a; a.kind = Kind::String; a.s = std::move(v); return a; }
};

struct Keyframe {
    float time = 0;  // seconds
    float v[4] = {0, 0, 0, 0};
    Ease ease = Ease::Linear;  // easing toward the next key
};

struct AnimCurve {
    std::string path;  // "" = the animator's object; "Panel/Title" by names; "#2/#0" by child index
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys;
};

struct AnimEvent {
    float time = 0;  // seconds
    std::string function;
    AnimArg arg;
};

class AnimationClip {
public:
    std::string name;
    float frameRate = 60;
    float length = 1;  // seconds
    ClipEnd end = ClipEnd::Hold;
    std::vector<AnimCurve> curves;
    std::vector<AnimEvent> events;

    AnimationClip() = default;
    AnimationClip(std::string n, float lengthFrames, float fps = 60, ClipEnd e = ClipEnd::Hold);
    static std::shared_ptr<AnimationClip> Make(std::string n, float lengthFrames, float fps = 60,
                                               ClipEnd e = ClipEnd::Hold);

    // Builders; frames are in the clip's frame rate.
    AnimationClip& Key(const std::string& path, AnimProperty p, float frame, std::initializer_list<float> values,
                       Ease ease = Ease::Linear);
    AnimationClip& KeyPosition(const std::string& path, float frame, Vec2 v, Ease ease = Ease::Linear);
    AnimationClip& KeyScale(const std::string& path, float frame, Vec2 v, Ease ease = Ease::Linear);
    AnimationClip& KeyRotation(const std::string& path, float frame, float deg, Ease ease = Ease::Linear);
    AnimationClip& KeyAlpha(const std::string& path, float frame, float a, Ease ease = Ease::Linear);
    AnimationClip& KeyColor(const std::string& path, float frame, Color c, Ease ease = Ease::Linear);
    AnimationClip& KeyActive(const std::string& path, float frame, bool on);
    AnimationClip& KeyFill(const std::string& path, float frame, float amount, Ease ease = Ease::Linear);
    AnimationClip& Event(float frame, std::string function, AnimArg arg = {});

    float lengthFrames() const { return length * frameRate; }
    // Applies every curve at a time (seconds) to the tree under root.
    void Sample(GameObject* root, float time) const;
};

enum class ParamType { Bool, Int, Float, Trigger };
enum class CondMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
    std::string param;
    CondMode mode = CondMode::If;
    float threshold = 0;
};

struct AnimTransition {
    std::string from;  // "" = any state
    std::string to;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time
    bool canTransitionToSelf = false;
    AnimTransition& When(std::string param, CondMode mode = CondMode::If, float threshold = 0);
    AnimTransition& ExitAt(float normalizedTime) { hasExitTime = true; exitTime = normalizedTime; return *this; }
};

struct AnimState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
};

class AnimatorController {
public:
    std::vector<AnimState> states;
    std::string defaultState;  // first added when empty
    std::vector<AnimTransition> transitions;
    struct Param {
        ParamType type;
        float defaultValue;
    };
    std::map<std::string, Param> parameters;

    AnimState& AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1);
    AnimTransition& AddTransition(std::string from, std::string to);
    AnimTransition& AddAnyStateTransition(std::string to) { return AddTransition("", std::move(to)); }
    void AddParameter(std::string name, ParamType type, float defaultValue = 0);
    int FindState(const std::string& name) const;  // -1 when missing
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;  // seconds of the state at its speed
    float speed = 1;
    bool IsName(const std::string& n) const { return name == n; }
};

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // Returns true when the function name is one of its hooks.
    virtual bool OnAnimationEvent(const std::string& function, const AnimArg& arg) = 0;
};

class Animator : public ComponentOf<Animator> {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;  // 0 pauses
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Jumps to a state at a normalised time (events before that time are skipped).
    void Play(const std::string& state, float normalizedTime = 0);
    // Plays the current state's clip from a frame of its rate.
    void PlayFromFrame(float frame);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    const AnimationClip* currentClip() const;
    const std::string& currentStateName() const { return stateName_; }
    float stateTime() const { return time_; }  // seconds in the current state

    // Own event handlers, checked before the object's receivers.
    void SetEventHandler(const std::string& function, std::function<void(const AnimArg&)> fn);

    // Advances by dt seconds (the frame loop calls it from LateUpdate with game or real time).
    void Step(float dt);
    void LateUpdate() override;
    void OnEnable() override;
    void OnCloned(const CloneMap& map) override;

    int eventsFired() const { return eventsFired_; }

private:
    void Bind();
    void Enter(int stateIndex, float time);
    const AnimState* State() const;
    bool CheckTransitions();
    bool Conditions(const AnimTransition& t) const;
    void FireEvents(float from, float to);
    void Dispatch(const AnimEvent& e);

    std::map<std::string, std::function<void(const AnimArg&)>> handlers_;
    std::map<std::string, float> values_;
    std::map<std::string, bool> triggers_;
    std::shared_ptr<AnimatorController> bound_;
    int stateIndex_ = -1;
    std::string stateName_;
    float time_ = 0;
    bool fresh_ = false;  // entered and not yet sampled
    uint64_t serial_ = 0;  // bumped on every state entry
    int eventsFired_ = 0;
};
