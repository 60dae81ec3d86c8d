#pragma once

#include <string>

namespace Morvane::Template {

/// Plays a character's animation states by name.
class IAnimationStatePlayer {
public:
    virtual void PlayTrigger(const std::string& triggerName) = 0;
    virtual void PlayState(const std::string& stateName, float crossFadeSeconds) = 0;

protected:
    ~IAnimationStatePlayer() = default;
};

} // namespace Morvane::Template
