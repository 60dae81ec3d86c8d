/*
 * Gives the time channel a server clock and turns its running into tick events. Initialize starts
 * a loop that fetches a first time and retries until there is one, while HandleServerTimeReceived
 * takes the time from backend answers whenever they come. Both write to the same channel, and
 * _isInitialized or a valid clock ends the loop. OnUpdate then reads the clock each frame and
 * raises events when a unit has changed.
 */
#include "game/services/TimeManager.h"

#include "engine/base/Waits.h"
#include "engine/device/NetworkStatus.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/CavrixConfig.h"
#include "game/backend/CavrixTransport.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(TimeManager);

void TimeManager::OnCreate()
{
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
}

void TimeManager::OnEnable()
{
    CavrixTransport::ServerTimeReceived.Subscribe(this, &TimeManager::HandleServerTimeReceived);
}

void TimeManager::OnDisable()
{
    CavrixTransport::ServerTimeReceived.Unsubscribe(this, &TimeManager::HandleServerTimeReceived);
}

Engine::Task<> TimeManager::Initialize()
{
    // Our own server answers a HEAD request with its time; nothing needs to leave for a public one.
    _timeProvider = CavrixConfig::BaseUrl.empty()
        ? std::make_unique<GoogleTimeProvider>(_timeServerUrl)
        : std::make_unique<GoogleTimeProvider>(CavrixConfig::BaseUrl, CavrixConfig::Certificate);
    // The loop uses _timeProvider, so that must be set first. It runs on its own, and Initialize
    // completes without waiting for a valid clock.
    Engine::Forget(AnchorClockLoopAsync(DestroyToken()));
    co_return;
}

int32_t TimeManager::RetryDelaySeconds(int32_t failures) noexcept
{
    // Failures 0, 1, 2 and 3 give 1, 2, 4 and 8 seconds, and later ones stay at 8. Capping the
    // exponent before the shift keeps a long run of failures from overflowing it.
    const int32_t exponent = std::min(failures, RetryMaxBackoffExponent);
    return std::min(RetryBaseDelaySeconds << exponent, RetryMaxDelaySeconds);
}

bool TimeManager::IsClockValid() const
{
    Engine::DateTime now;
    return _timeEventChannel && _timeEventChannel->TryGetNow(now);
}

Engine::Task<> TimeManager::AnchorClockLoopAsync(Engine::CancellationToken token)
{
    int32_t failures = 0;
    try {
        while (!token.IsCancellationRequested() && !_isInitialized && !IsClockValid()) {
            // Being offline is not counted as a failure, so the backoff does not grow and the
            // first try after reconnecting comes within about a second.
            if (Engine::NetworkStatus::Current() == Engine::Reachability::NotReachable) {
                co_await Engine::DelayRealtime(ReachabilityPollSeconds, token);
                continue;
            }
            // C++ allows no co_await inside a catch handler, so the outcome is kept in this flag
            // and the retry pause comes after the try block.
            bool fetched = false;
            try {
                _serverTime = co_await _timeProvider->GetServerTimeAsync(token);
                fetched = true;
            } catch (const std::logic_error&) {
            } catch (const std::runtime_error&) {
            }
            if (fetched) {
                // A backend answer that came meanwhile wins.
                if (_timeEventChannel && !IsClockValid())
                    _timeEventChannel->SetClock(_serverTime);
                _isInitialized = true;
                break;
            }
            co_await Engine::DelayRealtime(RetryDelaySeconds(failures), token);
            ++failures;
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

void TimeManager::HandleServerTimeReceived(const int64_t& utcTimeMs)
{
    if (!_timeEventChannel)
        return;
    const Engine::DateTime serverNow = Engine::DateTime::FromUnixMilliseconds(utcTimeMs);
    Engine::DateTime clockNow;
    // Small differences are ignored to keep the clock from jumping with each answer: 4 seconds off
    // changes nothing, 5 or more sets it anew. Without a base time the answer is always taken.
    if (_timeEventChannel->TryGetBaseNow(clockNow)) {
        const double difference = std::abs(static_cast<double>((serverNow - clockNow).count()))
            / static_cast<double>(Engine::DateTime::TicksPerSecond);
        if (difference < ResyncThresholdSeconds)
            return;
    }
    _timeEventChannel->SetClock(serverNow);
    _isInitialized = true;
}

void TimeManager::OnUpdate()
{
    if (!_timeEventChannel || !_timeEventChannel->TryGetNow(_now))
        return;
    // Many frames share one whole second; only the first of them goes on to raise events.
    const int64_t second = _now.UtcTicks() / Engine::DateTime::TicksPerSecond;
    if (second == _prevSecondTicks)
        return;
    _prevSecondTicks = second;
    const Engine::DateTime time = _now;
    // Each larger unit forces the smaller ones. From 10:59:59 to 11:00:00 the second, minute and
    // hour events come, in that order; the same hour and minute on another date raises all four. A
    // jump over several seconds raises each event once, not once per second missed.
    const bool otherDate = time.Date() != _prev.Date();
    const bool otherHour = otherDate || time.Hour() != _prev.Hour();
    const bool otherMinute = otherHour || time.Minute() != _prev.Minute();
    _timeEventChannel->SecondChanged(time);
    if (otherMinute)
        _timeEventChannel->MinuteChanged(time);
    if (otherHour)
        _timeEventChannel->HourChanged(time);
    if (otherDate)
        _timeEventChannel->DateChanged(time);
    _prev = time;
}

void TimeManager::OnFocus(bool hasFocus)
{
    // With _resetOnRefocus off, its default, focus changes leave the clock alone. Otherwise losing
    // focus invalidates it and regaining focus requests a new one.
    if (!_timeEventChannel || !_isInitialized || !_resetOnRefocus)
        return;
    if (hasFocus)
        _timeEventChannel->RequestClock();
    else
        _timeEventChannel->SetInvalid();
}

} // namespace Morvane::Template
