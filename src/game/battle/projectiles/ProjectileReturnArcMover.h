#pragma once

#include <glm/vec3.hpp>

namespace Morvane::Template {

/// The out-and-back ellipse of a return-arc projectile: it leaves the start on one side of the flight line, reaches the
/// target at its largest scale and comes back on the other side, shrinking to its normal scale.
class ProjectileReturnArcMover {
public:
    enum class EPhase { Idle = 0, Out = 1, Return = 2, Done = 3 };

    void Setup(bool clockwise, glm::vec3 start, glm::vec3 target, float arcHeight, float outDuration,
        float returnDuration, float peakScale);
    /// Advances by `deltaTime` seconds; the overshoot past the target point is dropped.
    EPhase Tick(float deltaTime);
    void Reset();
    void UpdatePosition(float theta);

    EPhase Phase() const noexcept { return _phase; }
    glm::vec3 Position() const noexcept { return _position; }
    float ScaleMultiplier() const noexcept { return _scaleMultiplier; }

private:
    EPhase _phase = EPhase::Idle;
    glm::vec3 _position { 0.0f };
    float _scaleMultiplier = 1.0f;
    glm::vec3 _startPosition { 0.0f };
    glm::vec3 _targetPosition { 0.0f }; // keeps the start's z
    float _arcHeight = 0.0f; // half-width of the ellipse across the flight line
    float _outDuration = 0.0001f;
    float _returnDuration = 0.0001f;
    float _peakScale = 1.0f;
    float _perpSign = 1.0f; // +1 clockwise, -1 counter-clockwise
    float _elapsed = 0.0f;
};

} // namespace Morvane::Template
