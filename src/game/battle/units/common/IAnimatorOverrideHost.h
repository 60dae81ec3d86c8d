#pragma once

#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Morvane::Template {

/// An animator whose controller a skill may swap for a while.
class IAnimatorOverrideHost {
public:
    virtual void ApplyOverrideController(std::shared_ptr<const Engine::AnimatorController> controller) = 0;
    virtual void RestoreOriginalController() = 0;

protected:
    ~IAnimatorOverrideHost() = default;
};

} // namespace Morvane::Template
