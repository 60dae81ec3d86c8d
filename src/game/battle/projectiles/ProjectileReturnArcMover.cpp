/*
 * Moves a point along an ellipse whose long axis runs from start to target, out along one half and
 * back along the other. Setup fixes the geometry and enters Out; each Tick then turns elapsed time
 * into an angle, updates position and scale, and steps the phase on until Done.
 */
#include "game/battle/projectiles/ProjectileReturnArcMover.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Morvane::Template {

namespace {
constexpr float MinDuration = 0.0001f;
constexpr float MinDistance = 0.0001f;
} // namespace

void ProjectileReturnArcMover::Setup(bool clockwise, glm::vec3 start, glm::vec3 target, float arcHeight,
    float outDuration, float returnDuration, float peakScale)
{
    _startPosition = start;
    _targetPosition = { target.x, target.y, start.z };
    _arcHeight = arcHeight;
    // The floor keeps Tick from dividing by zero when a duration is zero or negative.
    _outDuration = std::max(outDuration, MinDuration);
    _returnDuration = std::max(returnDuration, MinDuration);
    _peakScale = peakScale;
    _perpSign = clockwise ? 1.0f : -1.0f;
    _elapsed = 0.0f;
    _scaleMultiplier = 1.0f;
    _position = start;
    _phase = EPhase::Out;
}

// Angle pi is the start and 0 the target. From (0, 0) to (4, 0) with height 1, clockwise, pi/2
// gives (2, 1) on the way out and -pi/2 gives (2, -1) on the way back.
void ProjectileReturnArcMover::UpdatePosition(float theta)
{
    const glm::vec3 mid = (_startPosition + _targetPosition) * 0.5f;
    const float d = glm::length(_targetPosition - _startPosition);
    // With start and target together there is no flight direction to divide out, so the point
    // rests while Tick still runs both phases.
    if (d < MinDistance) {
        _position = mid;
        return;
    }
    const float ux = (_targetPosition.x - _startPosition.x) / d;
    const float uy = (_targetPosition.y - _startPosition.y) / d;
    const float along = std::cos(theta) * d / 2.0f;
    const float across = _perpSign * (std::sin(theta) * _arcHeight);
    _position.x = mid.x + ux * along + -uy * across;
    _position.y = mid.y + uy * along + ux * across;
    _position.z = _startPosition.z;
}

ProjectileReturnArcMover::EPhase ProjectileReturnArcMover::Tick(float deltaTime)
{
    constexpr float pi = std::numbers::pi_v<float>;
    if (_phase == EPhase::Out) {
        _elapsed += deltaTime;
        const float t = std::clamp(_elapsed / _outDuration, 0.0f, 1.0f);
        UpdatePosition((1.0f - t) * pi);
        _scaleMultiplier = 1.0f + (_peakScale - 1.0f) * t;
        if (t >= 1.0f) {
            _elapsed = 0.0f;
            _phase = EPhase::Return;
        }
    } else if (_phase == EPhase::Return) {
        _elapsed += deltaTime;
        const float t = std::clamp(_elapsed / _returnDuration, 0.0f, 1.0f);
        UpdatePosition(-t * pi);
        _scaleMultiplier = _peakScale + (1.0f - _peakScale) * t;
        if (t >= 1.0f)
            _phase = EPhase::Done;
    }
    return _phase;
}

void ProjectileReturnArcMover::Reset()
{
    _phase = EPhase::Idle;
    _scaleMultiplier = 1.0f;
    _elapsed = 0.0f;
}

} // namespace Morvane::Template
