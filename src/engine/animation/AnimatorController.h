#pragma once

#include "engine/animation/AnimationClip.h"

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

private:
    std::string _name;
    std::string _defaultState;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorTransition> _transitions;
};

} // namespace Engine
