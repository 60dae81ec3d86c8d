/*
 * Switches a decoration between two looks after a set number of taps. HandleClick counts taps:
 * those below the threshold play a touch animation in a coroutine, and the one that reaches it
 * calls Toggle. _isSecondActive decides which look ShowState displays and which touch animation
 * plays. _isTouchAnimPlaying blocks taps while an animation runs, and _touchAnimCts lets OnDisable
 * stop it.
 */
#include "game/ui/toolkit/animation/UI_AnimationTransformToggle.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_AnimationTransformToggle);

namespace {

void SetActive(const Engine::Ref<Engine::Node>& node, bool active)
{
    if (node)
        node->SetActive(active);
}

/// Off then on again: whatever animates under it starts from its beginning.
void Replay(const Engine::Ref<Engine::Node>& node)
{
    if (!node)
        return;
    node->SetActive(false);
    node->SetActive(true);
}

} // namespace

void UI_AnimationTransformToggle::OnCreate()
{
    _pressCount = 0;
    _isSecondActive = false;
    _isTouchAnimPlaying = false;
    ShowState();
    SetActive(_effectTransform, false);
    SetActive(_firstTouchAnimationTransform, false);
    SetActive(_secondTouchAnimationTransform, false);
}

void UI_AnimationTransformToggle::OnEnable()
{
    // A cancelled touch animation returns before it clears this flag, so it is cleared here; left
    // set, it would make HandleClick ignore every later tap.
    _isTouchAnimPlaying = false;
    SetActive(_effectTransform, false);
    SetActive(_firstTouchAnimationTransform, false);
    SetActive(_secondTouchAnimationTransform, false);
    if (_button)
        _button->Clicked().Subscribe(this, &UI_AnimationTransformToggle::HandleClick);
}

void UI_AnimationTransformToggle::OnDisable()
{
    if (_touchAnimCts)
        _touchAnimCts->Cancel();
    if (_button)
        _button->Clicked().Unsubscribe(this, &UI_AnimationTransformToggle::HandleClick);
}

// Makes one look active and the other inactive, both from the same flag, so the two are not shown
// together.
void UI_AnimationTransformToggle::ShowState()
{
    SetActive(_firstAnimationTransform, !_isSecondActive);
    SetActive(_secondAnimationTransform, _isSecondActive);
}

void UI_AnimationTransformToggle::HandleClick()
{
    // Taps during a touch animation are dropped and do not count towards the threshold.
    if (_isTouchAnimPlaying)
        return;
    ++_pressCount;
    // With a threshold of 3, taps 1 and 2 play the touch animation and tap 3 switches the state.
    // With the default of 1, each counted tap switches at once and no touch animation plays.
    if (_pressCount < _pressThreshold) {
        const auto& touch = _isSecondActive ? _secondTouchAnimationTransform : _firstTouchAnimationTransform;
        // A state without a touch animation still counts the tap, as the counter has already gone
        // up.
        if (!touch)
            return;
        if (_touchAnimCts)
            _touchAnimCts->Cancel();
        // Linked to the destroy token, so the wait ends when the component is destroyed as well as
        // when OnDisable cancels it.
        _touchAnimCts
            = std::make_unique<Engine::CancellationSource>(Engine::CancellationSource::Linked({ DestroyToken() }));
        PlayTouchAnimationAsync(touch, _isSecondActive ? _secondTouchAnimationDuration : _firstTouchAnimationDuration,
            _touchAnimCts->Token())
            .Forget();
        return;
    }
    _pressCount = 0;
    Toggle();
}

void UI_AnimationTransformToggle::Toggle()
{
    _isSecondActive = !_isSecondActive;
    ShowState();
    Replay(_effectTransform);
    // Raised last, so listeners that read IsSecondActive or look at the nodes find the new state.
    OnToggled.Raise(_isSecondActive);
}

// Hides both looks while the touch node plays, then lets ShowState bring back the current one. The
// node is passed by value to keep a reference across the wait.
Engine::Task<> UI_AnimationTransformToggle::PlayTouchAnimationAsync(
    Engine::Ref<Engine::Node> touch, float duration, Engine::CancellationToken token)
{
    _isTouchAnimPlaying = true;
    SetActive(_firstAnimationTransform, false);
    SetActive(_secondAnimationTransform, false);
    Replay(touch);
    if (!co_await Engine::DelayRealtime(duration, token).SuppressCancellation())
        co_return;
    SetActive(touch, false);
    ShowState();
    _isTouchAnimPlaying = false;
}

} // namespace Morvane::Template
