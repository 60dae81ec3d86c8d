#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// Walks a unit at constant speed in game time to a target position, then calls back once.
class UnitMoveAnimator final {
public:
    UnitMoveAnimator(Engine::Ref<Engine::Node> transform, float moveSpeed)
        : _transform(std::move(transform))
        , _moveSpeed(moveSpeed)
    {
    }

    /// Replaces any walk in progress and its callback.
    void StartMove(const glm::vec3& targetPosition, std::function<void()> onComplete);
    /// One frame of the walk; lands within 0.01 units and calls back.
    void Tick();
    void Retarget(const glm::vec3& targetPosition);
    /// Puts the unit on the target at once; the callback is dropped unheard.
    void Stop();

    bool IsMoving() const { return _isMoving; }

private:
    Engine::Ref<Engine::Node> _transform;
    float _moveSpeed; // world units per second
    glm::vec3 _targetPosition { 0, 0, 0 };
    std::function<void()> _onComplete;
    bool _isMoving = false;
};

} // namespace Morvane::Template
