#pragma once

#include "engine/base/Ref.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// An interface element that stands over a point of the world and follows it.
class IFollowingUI {
public:
    virtual void SetFollowTarget(Engine::Ref<Engine::Node> target) = 0;
    virtual void Enable(bool enable) = 0;
    virtual void Setup(glm::vec3 offset) = 0;

protected:
    ~IFollowingUI() = default;
};

} // namespace Morvane::Template
