/*
 * Turns wave events into one countdown view, borrowed from the world UI and given back. Both timer
 * events become whole seconds and go through RequestShow or RequestShowThenHide, which take the
 * state from Idle to Showing to Hiding; HandleHidden or a wave start returns it to Idle. The view
 * arrives through a callback, so a wave can start while a spawn is pending, and the two pending
 * flags carry that to HandleCreated. OnCreate has to fetch the channels before OnEnable can
 * subscribe.
 */
#include "game/ui/toolkit/world/FollowingUI_WaveCountdownController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/world/FollowingUI_WaveCountdown.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_WaveCountdownController);

void FollowingUI_WaveCountdownController::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _waveEventChannel = hub->GetEvent<WaveEventChannel>();
        _worldUIEventChannel = hub->GetEvent<WorldUIEventChannel>();
    }
}

void FollowingUI_WaveCountdownController::OnEnable()
{
    // The flag keeps a repeated enable from subscribing twice.
    if (!_waveEventChannel || _subscribed)
        return;
    _subscribed = true;
    _waveEventChannel->OnCountdownUpdated.Subscribe(this, &FollowingUI_WaveCountdownController::HandleCountdownUpdated);
    _waveEventChannel->OnWaveTimerUpdated.Subscribe(this, &FollowingUI_WaveCountdownController::HandleWaveTimerUpdated);
    _waveEventChannel->OnWaveStart.Subscribe(this, &FollowingUI_WaveCountdownController::HandleWaveStart);
}

void FollowingUI_WaveCountdownController::OnDisable()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    _waveEventChannel->OnCountdownUpdated.Unsubscribe(
        this, &FollowingUI_WaveCountdownController::HandleCountdownUpdated);
    _waveEventChannel->OnWaveTimerUpdated.Unsubscribe(
        this, &FollowingUI_WaveCountdownController::HandleWaveTimerUpdated);
    _waveEventChannel->OnWaveStart.Unsubscribe(this, &FollowingUI_WaveCountdownController::HandleWaveStart);
}

void FollowingUI_WaveCountdownController::HandleCountdownUpdated(const int32_t& seconds)
{
    if (seconds <= 0 || _state == State::Hiding || seconds > _countdownStart)
        return;
    // With the default mark of 0.5, rounded up to 1, the seconds 4, 3 and 2 are shown and 1 starts
    // the folding.
    if (seconds > static_cast<int>(std::ceil(_hideAtSecond)))
        RequestShow(seconds);
    else
        RequestShowThenHide(seconds);
}

void FollowingUI_WaveCountdownController::HandleWaveTimerUpdated(const float& remaining, const float& total)
{
    static_cast<void>(total);
    if (_state == State::Hiding)
        return;
    // Rounded up, so 3.2 seconds left reads 4 and 0.4 still reads 1; with the default start of 4,
    // 4.3 reads 5 and is ignored.
    const int seconds = static_cast<int>(std::ceil(remaining));
    if (seconds <= 0 || seconds > _countdownStart)
        return;
    // At or below the hide mark the second is usually the 1 already shown, so that the 1 stays until the next wave.
    if (remaining <= _hideAtSecond)
        RequestShowThenHide(seconds);
    else
        RequestShow(seconds);
}

void FollowingUI_WaveCountdownController::HandleWaveStart(const int32_t&, const int32_t&, const int32_t&)
{
    // A view already folding is left to finish, and HandleHidden gives it back.
    if (_state == State::Hiding)
        return;
    if (_state != State::Idle) {
        if (_countdownUI)
            _countdownUI->Enable(false);
        ReleaseInstance();
        _state = State::Idle;
    }
}

void FollowingUI_WaveCountdownController::RequestShow(int seconds)
{
    // The timer can report the same second many times; passing each one on would restart the
    // pulse.
    if (seconds == _lastDisplayedSecond)
        return;
    _lastDisplayedSecond = seconds;
    if (_state == State::Idle) {
        _state = State::Showing;
        SpawnAndShow(seconds);
    } else if (_countdownUI) {
        _countdownUI->UpdateCountdown(seconds);
    }
}

void FollowingUI_WaveCountdownController::RequestShowThenHide(int seconds)
{
    if (seconds == _lastDisplayedSecond)
        return;
    _lastDisplayedSecond = seconds;
    if (_countdownUI)
        _countdownUI->UpdateCountdown(seconds);
    // Folding begins only from Showing with a view at hand; otherwise the second is just recorded.
    if (_state == State::Showing && _countdownUI) {
        _state = State::Hiding;
        _countdownUI->Hide(Callback<void()>(this, &FollowingUI_WaveCountdownController::HandleHidden));
    }
}

void FollowingUI_WaveCountdownController::HandleHidden()
{
    ReleaseInstance();
    _state = State::Idle;
}

void FollowingUI_WaveCountdownController::SpawnAndShow(int seconds)
{
    if (_countdownUI) {
        _countdownUI->UpdateCountdown(seconds);
        _countdownUI->SetFollowTarget(NodeRef());
        _countdownUI->Show();
        return;
    }
    if (!_worldUIEventChannel || !_countdownPrefab || _isSpawnPending)
        return;
    // Set before the request, because the callback that clears it may run inside that call.
    _isSpawnPending = true;
    _pendingSeconds = seconds;
    _worldUIEventChannel->RequestFollowingUI(_countdownPrefab, NodeRef(), _offset,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &FollowingUI_WaveCountdownController::HandleCreated));
}

void FollowingUI_WaveCountdownController::HandleCreated(Engine::Ref<Engine::Node> created)
{
    _isSpawnPending = false;
    // A wave started while the copy was on its way: it goes straight back without being shown.
    if (_isReleasePending) {
        _isReleasePending = false;
        if (created && _worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(created);
        return;
    }
    _countdownInstance = created;
    _countdownUI
        = created ? created->GetComponent<FollowingUI_WaveCountdown>() : Engine::Ref<FollowingUI_WaveCountdown>();
    if (!_countdownUI)
        return;
    // The number is written first; Show then kills the pulse this starts and opens the view.
    _countdownUI->UpdateCountdown(_pendingSeconds);
    _countdownUI->Show();
}

void FollowingUI_WaveCountdownController::ReleaseInstance()
{
    // There is no instance to hand back yet, so HandleCreated is told to do it.
    if (_isSpawnPending)
        _isReleasePending = true;
    if (_countdownInstance && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_countdownInstance);
    _countdownUI = {};
    _countdownInstance = {};
    // Shown seconds are above 0, so the next countdown's first number cannot pass for a repeat.
    _lastDisplayedSecond = -1;
}

} // namespace Morvane::Template
