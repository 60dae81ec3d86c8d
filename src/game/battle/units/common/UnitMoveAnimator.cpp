/*
 * Moves a node towards a target by one speed-scaled step per tick, and on arrival ends the walk
 * before running its callback.
 */
#include "game/battle/units/common/UnitMoveAnimator.h"

#include "engine/scene/Node.h"
#include "game/core/util/GameSpeedHelper.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

void UnitMoveAnimator::StartMove(const glm::vec3& targetPosition, std::function<void()> onComplete)
{
    _targetPosition = targetPosition;
    _onComplete = std::move(onComplete);
    _isMoving = true;
}

void UnitMoveAnimator::Tick()
{
    if (!_isMoving || !_transform)
        return;
    const float step = _moveSpeed * GameSpeedHelper::DeltaTime();
    const glm::vec3 current = _transform->Position();
    const glm::vec3 gap = _targetPosition - current;
    const float distance = glm::length(gap);
    // With a gap of 3 and a step of 0.5 the node covers a sixth of the gap. Landing once the step
    // reaches the target prevents overshoot and, at zero distance, a division by zero.
    _transform->SetPosition(distance <= step ? _targetPosition : current + gap / distance * step);
    const glm::vec3 left = _targetPosition - _transform->Position();
    if (glm::dot(left, left) < 0.0001f) {
        _transform->SetPosition(_targetPosition);
        _isMoving = false;
        // The callback runs last, from a local, so a new walk it starts is not wiped by this
        // cleanup.
        std::function<void()> onComplete = std::move(_onComplete);
        _onComplete = nullptr;
        if (onComplete)
            onComplete();
    }
}

void UnitMoveAnimator::Retarget(const glm::vec3& targetPosition)
{
    // The pending callback stays and fires at the new target.
    if (_isMoving)
        _targetPosition = targetPosition;
}

void UnitMoveAnimator::Stop()
{
    if (!_isMoving)
        return;
    if (_transform)
        _transform->SetPosition(_targetPosition);
    _onComplete = nullptr;
    _isMoving = false;
}

} // namespace Morvane::Template
