#pragma once

#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The kind of an animator parameter. A plain enumeration.
enum class AnimatorParameterType { Trigger, Bool, Float };

/// One parameter a controller declares. A plain value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    bool defaultBool = false;
};

/// One state: a clip under a name, played at a speed.
struct AnimatorState {
    std::string name;
    std::string clipKey;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

/// A move from one state ("Any" for every state) to another when its conditions hold: a trigger set, a bool equal
/// to a value, a float above or below a threshold, and, if given, the source state past a normalised exit time. It
/// cross-fades over `duration` seconds.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
    std::string floatName;
    std::optional<float> greater, less;
    std::optional<float> exitTime;
    float duration = 0;
};

/// A transition with its states and parameters as indexes, made once when the controller is read so that an animator
/// checks it with no name compares. Slots index `AnimatorController::Slots()`; -1 is "no condition". A plain value.
struct AnimatorRule {
    size_t to = 0;
    int trigger = -1;
    int boolSlot = -1;
    bool boolValue = true;
    int floatSlot = -1;
    std::optional<float> greater, less;
    std::optional<float> exitTime;
    float duration = 0;
};

/// States, parameters and transitions, read from a controller file (see content/animations/README.md) and shared by
/// the animators that use it. Immutable once read. Loading reads files inside the clip folder only.
class AnimatorController {
public:
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string name);
    /// The controller of `key` from the clip folder, read once and kept; null, with an error logged, when it is
    /// missing or broken (or a clip it names is).
    static std::shared_ptr<const AnimatorController> Load(const std::string& key);

    /// A controller of one state, named after the clip, that only plays it.
    static std::shared_ptr<const AnimatorController> ForClip(std::shared_ptr<const AnimationClip> clip);

    const std::string& Name() const { return _name; }
    const std::string& DefaultState() const { return _defaultState; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    const AnimatorState* FindState(std::string_view name) const;

    /// Every parameter name an animator keeps a value for: the declared parameters in order, then the names that
    /// transitions test without declaring them.
    const std::vector<std::string>& Slots() const { return _slots; }
    /// The slot of a name, or -1.
    int SlotOf(std::string_view name) const;
    /// The transitions, resolved, in file order.
    const std::vector<AnimatorRule>& Rules() const { return _rules; }
    /// The rules that may leave state `index`, in file order: its own and the "Any" ones, less those without a trigger
    /// into a state of its own name. `States().size()` stands for no state.
    const std::vector<uint16_t>& RulesFrom(size_t index) const { return _rulesFrom[std::min(index, _states.size())]; }

private:
    void Resolve();
    int SlotFor(const std::string& name);

    std::string _name;
    std::string _defaultState;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorTransition> _transitions;
    std::vector<std::string> _slots;
    std::vector<AnimatorRule> _rules;
    std::vector<std::vector<uint16_t>> _rulesFrom;
};

} // namespace Engine
