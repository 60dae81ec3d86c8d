/*
 * Moves a UI element along a straight loop and adds a vertical bob on top. OnCreate prepares the
 * unit direction and a random bob phase, and OnUpdate passes scaled or unscaled time to Advance.
 * The drift lives in _logicalPosition and the bob is added only to the written position, so it
 * never builds up in the path.
 */
#include "game/ui/toolkit/animation/UI_CloudLoopMover.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_CloudLoopMover);

namespace {

constexpr float WriteThreshold = 0.00001f;

} // namespace

void UI_CloudLoopMover::OnCreate()
{
    _rect = GetNode().GetComponent<Engine::UI::RectTransform>();
    if (_rect)
        _logicalPosition = _rect->AnchoredPosition();
    // Only seen: the view's generator.
    _bobPhaseOffset = Engine::Random::View().Range(0.0f, 2 * std::numbers::pi_v<float>);
    const float length = glm::length(_direction);
    // A zero direction stays zero instead of being divided by its length; Advance then skips the
    // drift and only bobs.
    _normalizedDirection = length > 0 ? _direction / length : glm::vec2(0);
}

void UI_CloudLoopMover::OnEnable()
{
    // Without snapping, a re-enabled cloud goes on from where it was.
    if (!_snapToStartOnEnable)
        return;
    _logicalPosition = _loopStartPosition;
    if (_rect)
        _rect->SetAnchoredPosition(_logicalPosition);
}

void UI_CloudLoopMover::OnUpdate()
{
    const bool unscaled = _useUnscaledTime;
    Advance(unscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime(),
        unscaled ? Engine::Time::UnscaledTime() : Engine::Time::ScaledTime());
}

void UI_CloudLoopMover::Advance(float seconds, double clock)
{
    if (_normalizedDirection != glm::vec2(0)) {
        _logicalPosition += _normalizedDirection * _speed * seconds;
        // The dot product is the distance left along the direction, so zero or less means the end
        // is reached, whichever way the cloud travels.
        if (glm::dot(_normalizedDirection, _loopEndPosition - _logicalPosition) <= 0) {
            const float overshoot = std::max(0.0f, glm::dot(_normalizedDirection, _logicalPosition - _loopEndPosition));
            // Carries the overshoot into the next round to keep the speed even. With the default
            // loop, a step from x -499.8 to -502.8 overshoots by 2.8 and restarts at 497.2. Any
            // sideways offset from the loop line is dropped here.
            _logicalPosition = _loopStartPosition + _normalizedDirection * overshoot;
        }
    }
    // A full cycle takes 2.4 seconds, so 0.6 seconds advance the sine by a quarter turn; an
    // amplitude of 6 moves the cloud between 6 units below and above its path.
    const float bob = _bobAmplitude > 0 ? _bobAmplitude
            * std::sin(_bobPhaseOffset + static_cast<float>(clock) / BOB_CYCLE_SECONDS * 2 * std::numbers::pi_v<float>)
                                        : 0.0f;
    const glm::vec2 shown = _logicalPosition + glm::vec2(0, bob);
    // Skips the write when the element is already practically in place, for example with no drift
    // and no bob.
    if (_rect && glm::length(shown - _rect->AnchoredPosition()) >= WriteThreshold)
        _rect->SetAnchoredPosition(shown);
}

} // namespace Morvane::Template
