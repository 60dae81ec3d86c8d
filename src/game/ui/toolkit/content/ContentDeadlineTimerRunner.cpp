/*
 * Drives an entry's timer through callbacks that supply the deadline, the expired state and the
 * expiry notice. Refresh evaluates all of it on demand, while the channel's second tick only looks
 * for the moment of expiry. Both reach ApplyExpired, where _expiredNotified lets the closing run
 * once until Enable or a refresh that finds the event running clears it.
 */
#include "game/ui/toolkit/content/ContentDeadlineTimerRunner.h"

#include "engine/scene/Node.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/widget/UI_TimerDisplay.h"

namespace Morvane::Template {

ContentDeadlineTimerRunner::ContentDeadlineTimerRunner(Engine::Ref<UI_TimerDisplay> timerDisplay,
    Engine::Ref<Engine::Node> expireCloseTarget, std::function<Engine::DateTime()> getDeadline,
    std::function<bool()> isExpired, std::function<void()> notifyExpired)
    : _timerDisplay(std::move(timerDisplay))
    , _expireCloseTarget(std::move(expireCloseTarget))
    , _getDeadline(std::move(getDeadline))
    , _isExpired(std::move(isExpired))
    , _notifyExpired(std::move(notifyExpired))
{
}

void ContentDeadlineTimerRunner::Enable()
{
    if (!_timeEventChannel)
        _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Subscribe(this, &ContentDeadlineTimerRunner::HandleSecondChanged);
    _expiredNotified = false;
    Refresh();
}

void ContentDeadlineTimerRunner::Disable()
{
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &ContentDeadlineTimerRunner::HandleSecondChanged);
}

void ContentDeadlineTimerRunner::Refresh()
{
    const Engine::DateTime deadline = _getDeadline ? _getDeadline() : Engine::DateTime::MinValue();
    const bool hasDeadline = deadline != Engine::DateTime::MinValue();
    if (hasDeadline)
        _armed = true;
    else if (!_armed)
        return;
    if (_isExpired && _isExpired()) {
        ApplyExpired();
        return;
    }
    // The event is running again after an expiry, so the closed node is shown again and a later
    // expiry can notify once more.
    if (_expiredNotified) {
        _expiredNotified = false;
        if (_expireCloseTarget)
            _expireCloseTarget->SetActive(true);
    }
    if (_timerDisplay && hasDeadline)
        _timerDisplay->SetTimer(deadline);
}

void ContentDeadlineTimerRunner::HandleSecondChanged(const Engine::DateTime&)
{
    if (_armed && !_expiredNotified && _isExpired && _isExpired())
        ApplyExpired();
}

void ContentDeadlineTimerRunner::ApplyExpired()
{
    if (_expiredNotified)
        return;
    // Set before the callback runs, so a callback that calls Refresh while still expired does not
    // enter the closing steps again.
    _expiredNotified = true;
    if (_timerDisplay)
        _timerDisplay->StopTimer();
    if (_expireCloseTarget)
        _expireCloseTarget->SetActive(false);
    if (_notifyExpired)
        _notifyExpired();
}

} // namespace Morvane::Template
