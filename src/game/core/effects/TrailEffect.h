#pragma once

#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

namespace Engine {
class ParticleEmitter;
class Tween;
} // namespace Engine

namespace Morvane::Template {

/// A particle trail on the interface that flies from one screen point to another along a bowed path at constant
/// speed, and tells its caller once when it has landed and faded, or when it is switched off before that.
class TrailEffect final : public Engine::Component {
public:
    FIELDS(TrailEffect, _particleSystem)

    static constexpr int ARC_LENGTH_SAMPLES = 32;
    static constexpr float CONVERGE_DELAY = 0.1f; // seconds, unscaled
    static constexpr int64_t NO_PENDING_FRAME = -1;

    /// `curvature` is the bow as a fraction of the distance; the flight starts on the next frame.
    void Fly(glm::vec2 startScreen, glm::vec2 endScreen, float curvature, float duration, Callback<void()> onComplete);

    glm::vec2 ControlPoint() const { return _controlPoint; }
    float Progress() const { return _progress; }
    /// The point of the curve at parameter t.
    glm::vec2 QuadraticBezier(float t) const;

protected:
    void OnUpdate() override;
    void OnDisable() override;

    /// The control point of the flight's quadratic curve: the midpoint of start and end, moved along the line's
    /// normal by its length × curvature, to a random side.
    static glm::vec2 CalculateControlPoint(glm::vec2 start, glm::vec2 end, float curvature);

private:
    glm::vec2 ToParentLocal(glm::vec2 screen) const;
    void BuildArcLengthLUT();
    float RemapByArcLength(float progress) const;
    void SetProgress(const float& progress);
    void StartFlight();
    void OnArrive();
    void InvokeCompleteOnce();
    void KillTweens();

    Engine::Ref<Engine::ParticleEmitter> _particleSystem;
    Engine::Ref<Engine::Tween> _moveTween;
    Engine::Ref<Engine::Tween> _delayTween;
    Callback<void()> _onComplete;
    glm::vec2 _startLocal { 0 }, _controlPoint { 0 }, _endLocal { 0 };
    float _duration = 0;
    float _progress = 0;
    int64_t _pendingStartFrame = NO_PENDING_FRAME;
    std::array<float, ARC_LENGTH_SAMPLES + 1> _arcLengthLUT {};
};

} // namespace Morvane::Template
