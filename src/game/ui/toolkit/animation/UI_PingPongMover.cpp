/*
 * Walks a UI element back and forth between two x positions, with a rest at each end. Advance is a
 * small state machine: it steps towards the current target, switches to waiting on arrival, and
 * after the delay reverses direction and calls ApplyFacing. Position and scale are captured in
 * OnCreate and restored in OnEnable, so each enabling starts the same walk anew, to the left.
 */
#include "game/ui/toolkit/animation/UI_PingPongMover.h"

#include "engine/base/FloatCompare.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PingPongMover);

void UI_PingPongMover::OnCreate()
{
    _rect = GetNode().GetComponent<Engine::UI::RectTransform>();
    if (_rect)
        _basePosition = _rect->AnchoredPosition();
    if (_flipTarget)
        _baseScale = _flipTarget->LocalScale();
}

void UI_PingPongMover::OnEnable()
{
    if (_rect)
        _rect->SetAnchoredPosition(_basePosition);
    if (_flipTarget)
        _flipTarget->SetLocalScale(_baseScale);
    _isWaiting = false;
    _waitTimer = 0;
    _movingLeft = true;
    ApplyFacing();
}

void UI_PingPongMover::OnDisable()
{
    if (_flipTarget)
        _flipTarget->SetLocalScale(_baseScale);
}

void UI_PingPongMover::OnUpdate()
{
    Advance(_useUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
}

void UI_PingPongMover::Advance(float seconds)
{
    if (_isWaiting) {
        _waitTimer += seconds;
        if (_waitTimer >= _turnDelay) {
            _isWaiting = false;
            _movingLeft = !_movingLeft;
            ApplyFacing();
        }
        // The frame that ends the rest only turns the walker; it moves from the next frame on.
        return;
    }
    if (!_rect)
        return;
    glm::vec2 position = _rect->AnchoredPosition();
    const float target = _movingLeft ? _leftPosX : _rightPosX;
    const float step = _speed * seconds;
    // Lands on the target instead of passing it: at x -98 with target -100 and a step of 3, the
    // result is -100, not -101.
    const float x = std::fabs(target - position.x) <= step ? target : position.x + (target > position.x ? step : -step);
    if (x != position.x) {
        position.x = x;
        _rect->SetAnchoredPosition(position);
    }
    if (Engine::Approximately(x, target)) {
        _isWaiting = true;
        _waitTimer = 0;
    }
}

void UI_PingPongMover::ApplyFacing()
{
    if (!_flipOnTurn || !_flipTarget)
        return;
    const float sign = _baseScale.x < 0 ? -1.0f : 1.0f;
    const bool facingStartWay = _movingLeft == _startFacingLeft;
    glm::vec3 scale = _flipTarget->LocalScale();
    // Built from the absolute value, so repeated calls do not flip back and forth. With a base x
    // of -1 and a left-facing start, walking right gives +1.
    scale.x = std::fabs(scale.x) * (facingStartWay ? sign : -sign);
    _flipTarget->SetLocalScale(scale);
}

} // namespace Morvane::Template
