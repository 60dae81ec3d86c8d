#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Node;
class SpriteRenderer;

/// Clips that replace a controller's clips for one animator, by the replaced clip's key. A plain value: applying it
/// copies it into the animator, so the set itself may change or go afterwards.
struct AnimatorOverrides {
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
};

/// Where a state stands. A plain value.
struct AnimatorStateInfo {
    std::string name;
    /// Seconds played over the clip's length; passes 1 for looping clips.
    float normalizedTime = 0;
    float length = 0;
};

/// Plays a controller's states on the parts of its node, by the parts' names: cross-fades, trigger, bool and float
/// parameters, clip events and an end-of-clip event, at a speed of its own on scaled time. Whenever it is enabled it
/// starts over at the default state (an object switched off and on restarts its animation). Unsafe: main thread
/// only; it writes the parts' local position, scale, z rotation and sprite colour (a part the current clip leaves
/// alone goes back to its rest pose): each of them whenever the pose gives it a new value, and all of them whenever
/// it is enabled, plays a state or takes a controller, so other writers of those lose at the next change.
class Animator final : public Component {
public:
    FIELDS(Animator, _controllerKey, _speed)

    /// Uses a controller from now on and starts at its default state; null stops animating.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller in use; the one its key names is loaded at the first need, so a skin built under a switched-off
    /// node already knows its states and clips.
    const std::shared_ptr<const AnimatorController>& Controller() const;
    /// Finds the parts again (after the body under the node was swapped) and takes their current pose as the rest.
    void Rebind();

    void Play(const std::string& state, float normalizedTime = 0);
    void CrossFade(const std::string& state, float duration, float normalizedTime = 0);
    /// Samples the current pose now, moving time by `seconds` (0 evaluates without moving).
    void Evaluate(float seconds);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    const std::vector<AnimatorParameter>& Parameters() const;
    /// The controller whose parameters `HasParameter` and `ParameterSlot` answer for: the one in use, or null while
    /// none is (a controller named by its key counts once `Controller()` has loaded it).
    const std::shared_ptr<const AnimatorController>& ParameterController() const { return _controller; }
    /// Where a parameter that the controller declares sits, for a caller that sets it often to set it with
    /// `SetFlagAt` or `SetFloatAt` instead of finding its name each time; -1 when `HasParameter` would say no. A slot
    /// holds while `ParameterController()` stays the same.
    int ParameterSlot(std::string_view name) const;
    /// Sets a trigger or bool, or a float, by its slot, as the setter by its name would; a slot of -1 does nothing.
    void SetFlagAt(int slot, bool value);
    void SetFloatAt(int slot, float value);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorStateInfo CurrentState() const;
    /// The state being faded to, while in a transition.
    std::optional<AnimatorStateInfo> NextState() const;
    bool IsInTransition() const { return _next.has_value(); }

    /// The clips it can play, overrides applied, and the length of one by name.
    std::vector<std::shared_ptr<const AnimationClip>> Clips() const;
    float ClipLength(const std::string& clipName) const;

    void ApplyOverrides(const AnimatorOverrides& overrides);
    void RestoreOverrides();

    /// The value a clip gives a script float now (`frameIndex`), or the fallback when no clip drives it.
    float AnimatedFloat(const std::string& name, float fallback = 0) const;

    /// Raised with the event's name as the playhead passes a clip event.
    Event<std::string>& ClipEventRaised() { return _clipEvent; }
    /// Raised with the state's name when its clip reaches its end (every pass of a looping one).
    Event<std::string>& ClipEnded() { return _clipEnded; }

    ~Animator() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Playing {
        const AnimatorState* state = nullptr;
        std::shared_ptr<const AnimationClip> clip;
        float time = 0;
        uint32_t binding = UINT32_MAX; // the clip's entry in `_bindings`, found at its first apply
        uint32_t first = 0, count = 0; // then its tracks' parts in `_trackParts`, copied here so an apply reads them
    };
    /// What was last written to a part, walked every frame in part order: the pose's offset, scale, turn and colour.
    struct Shown {
        glm::vec2 offset { 0 }, scale { 1 };
        float turn = 0;
        Color color;
        bool transform = false; // written since the part was bound
        bool colored = false; // a colour written to its sprite since then
        bool restColor = false; // the part had a sprite, and so a colour, when it was bound
        bool wrote = false; // the last apply wrote something to it, so the next will likely write again
    };
    /// A bound part, read when it is written: its node, rest pose and sprite.
    struct Part {
        Ref<Node> node;
        const Node* address = nullptr; // the node's, only ever to ask memory for it ahead of a write
        glm::vec3 position { 0 }, scale { 1 }, euler { 0 };
        std::optional<Color> color;
        Ref<SpriteRenderer> sprite; // looked for again once it is gone
    };
    /// Where the parts that the tracks of a clip move lie in `_trackParts`, by track; the clip is held so that its
    /// address is never another's.
    struct Binding {
        std::shared_ptr<const AnimationClip> clip;
        uint32_t first = 0, count = 0;
    };
    /// A parameter's value; a name is a trigger or bool and a float at once, as the two kinds are kept apart.
    struct Value {
        float number = 0;
        bool flag = false;
    };
    struct AnimatedFloatValue {
        std::string name;
        float value = 0;
        bool fresh = false;
    };

    std::shared_ptr<const AnimationClip> ClipOf(const AnimatorState& state) const;
    Playing Start(const std::string& state, float normalizedTime) const;
    void Advance(Playing& playing, float seconds, bool raise);
    void CheckTransitions();
    bool Holds(const AnimatorRule& rule) const;
    float CurrentNormalizedTime() const;
    /// Asks memory for what the next apply reads, ahead of the clip work that comes first.
    void AskForParts() const;
    /// Notes where the memory of `next`, the animator that updated after this one, lies; and asks for it, at the end
    /// of this one's update, as the one after it likely is the same from frame to frame.
    void NoteNext(const Animator& next);
    void AskForNext() const;
    void Apply();
    void ApplyFloats(float weight);
    /// Finds the binding of the playing clip, made at its first use.
    void Bind(Playing& playing);
    size_t PartAt(const std::string& path);
    void Write(size_t index, const PartPose& pose, bool all);
    void ResetParameters();
    void EnsureValues();
    Value* Find(const std::string& name);
    const Value* Find(const std::string& name) const;
    Value& Slot(const std::string& name);

    std::string _controllerKey;
    float _speed = 1;
    mutable std::shared_ptr<const AnimatorController> _controller;
    mutable bool _controllerKeyRead = false; // the key's controller is loaded once, and not after SetController
    std::map<std::string, std::shared_ptr<const AnimationClip>> _overrides;
    std::vector<Value> _values; // by the controller's slot
    std::vector<std::pair<std::string, Value>> _strays; // names the controller does not know
    std::vector<AnimatedFloatValue> _animatedFloats;
    std::vector<std::string> _paths; // by part
    std::vector<std::string> _missing; // paths that named no node when first bound, until the next `Rebind`
    std::vector<Part> _parts;
    std::vector<Shown> _shown; // by part
    std::vector<Binding> _bindings;
    std::vector<uint32_t> _trackParts; // every binding's parts, one after another
    Playing _current;
    std::optional<Playing> _next;
    float _fade = 0, _fadeDuration = 0;
    bool _checking = false;
    bool _writeAll = true; // the next apply writes every part, changed or not
    /// Stretches of the memory of the animator that updated after this one, as they were then: only ever asked for,
    /// never read, so they may have gone since.
    struct Stretch {
        const char* begin = nullptr;
        uint32_t lines = 0;
    };
    std::array<Stretch, 5> _nextMemory {};
    Event<std::string> _clipEvent, _clipEnded;
};

} // namespace Engine
