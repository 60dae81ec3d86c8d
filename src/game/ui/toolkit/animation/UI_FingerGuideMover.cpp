/*
 * Swings a UI element out from its rest position and back along a half sine, once per cycle.
 * OnCreate records the rest position and turns direction and distance into one offset; from then
 * on every position is worked out from those two, so no drift builds up. OnUpdate feeds frame time
 * to Advance, which first uses up the start delay with the image hidden and then moves. Play, Stop
 * and OnDisable put the element back at rest.
 */
#include "game/ui/toolkit/animation/UI_FingerGuideMover.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_FingerGuideMover);

namespace {

constexpr float WriteThreshold = 0.00001f;

} // namespace

void UI_FingerGuideMover::OnCreate()
{
    _rect = GetNode().GetComponent<Engine::UI::RectTransform>();
    _graphic = GetNode().GetComponent<Engine::UI::Graphic>();
    if (_rect)
        _basePosition = _rect->AnchoredPosition();
    const float length = glm::length(_moveDirection);
    // Normalised, so the length of `_moveDirection` has no influence on the reach; a zero
    // direction gives no movement instead of a division by zero.
    _moveOffset = length > 0 ? _moveDirection / length * _moveDistance : glm::vec2(0);
}

void UI_FingerGuideMover::OnEnable()
{
    if (_playOnEnable)
        Play();
    else
        Stop();
}

void UI_FingerGuideMover::OnDisable()
{
    _isPlaying = false;
    MoveTo(_basePosition);
    // Unlike Stop, disabling leaves the graphic switched on.
    ShowImage(true);
}

void UI_FingerGuideMover::Play()
{
    _delayTimer = 0;
    _elapsedTime = 0;
    _isPlaying = true;
    _isDelaying = _startDelay > 0;
    MoveTo(_basePosition);
    ShowImage(!_isDelaying);
}

void UI_FingerGuideMover::Stop()
{
    _isPlaying = false;
    MoveTo(_basePosition);
    ShowImage(false);
}

void UI_FingerGuideMover::OnUpdate()
{
    Advance(_useUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
}

void UI_FingerGuideMover::Advance(float seconds)
{
    if (!_isPlaying)
        return;
    if (_isDelaying) {
        _delayTimer += seconds;
        if (_delayTimer >= _startDelay) {
            _isDelaying = false;
            ShowImage(true);
        }
        // The frame that ends the delay only shows the image; movement starts with the next one.
        return;
    }
    _elapsedTime += seconds;
    // Subtracting keeps the overshoot: with a cycle of 1, a time of 1.02 goes on at 0.02.
    if (_cycleDuration > 0 && _elapsedTime >= _cycleDuration)
        _elapsedTime -= _cycleDuration;
    // For a cycle of 1, time 0.25 gives about 0.71, 0.5 gives the full offset and 1 is back at
    // rest.
    const float push
        = _cycleDuration > 0 ? std::fabs(std::sin(_elapsedTime / _cycleDuration * std::numbers::pi_v<float>)) : 0.0f;
    MoveTo(_basePosition + _moveOffset * push);
}

void UI_FingerGuideMover::ShowImage(bool shown)
{
    if (_graphic)
        _graphic->SetEnabled(shown);
}

void UI_FingerGuideMover::MoveTo(glm::vec2 position)
{
    // Compared with the actual position, so tiny steps that are skipped add up until one is
    // written.
    if (_rect && glm::length(position - _rect->AnchoredPosition()) >= WriteThreshold)
        _rect->SetAnchoredPosition(position);
}

} // namespace Morvane::Template
