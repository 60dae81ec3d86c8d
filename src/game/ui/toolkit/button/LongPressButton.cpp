/*
 * Runs one coroutine per press, which raises the event and then waits. OnPointerDown starts it,
 * and the four ending callbacks all go through StopPress, which clears the pressed flag and
 * cancels the wait. Each press has its own cancellation source, linked to the component's destroy
 * token.
 */
#include "game/ui/toolkit/button/LongPressButton.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(LongPressButton);

void LongPressButton::SetTiming(float initialInterval, bool useAcceleration, float minInterval, float accelerationRate)
{
    _initialPressInterval = initialInterval;
    _useAcceleration = useAcceleration;
    _minInterval = minInterval;
    _accelerationRate = accelerationRate;
}

void LongPressButton::OnPointerDown(const Engine::UI::PointerEvent&)
{
    if (_isPressed)
        return;
    if (_pressCts)
        _pressCts->Cancel();
    _isPressed = true;
    // A fresh source per press matters because the pressed flag is shared: a loop left waiting
    // from an earlier press would otherwise see it true again and repeat alongside the new one.
    _pressCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    RepeatLoop(_pressCts->Token()).Forget();
}

Engine::Task<> LongPressButton::RepeatLoop(Engine::CancellationToken token)
{
    float interval = _initialPressInterval;
    while (_isPressed && !token.IsCancellationRequested()) {
        OnLongPress.Raise();
        // Shortened before the wait: with 0.5, a rate of 0.05 and a minimum of 0.05, the waits run
        // 0.45, 0.40 and so on, then stay at 0.05.
        if (_useAcceleration)
            interval = std::max(_minInterval, interval - _accelerationRate);
        if (!co_await Engine::Delay(interval, token).SuppressCancellation())
            co_return;
    }
}

void LongPressButton::StopPress()
{
    _isPressed = false;
    if (_pressCts) {
        _pressCts->Cancel();
        _pressCts.reset();
    }
}

void LongPressButton::OnPointerUp(const Engine::UI::PointerEvent&)
{
    StopPress();
}

void LongPressButton::OnPointerExit(const Engine::UI::PointerEvent&)
{
    StopPress();
}

void LongPressButton::OnDisable()
{
    StopPress();
}

void LongPressButton::OnDestroy()
{
    StopPress();
}

} // namespace Morvane::Template
