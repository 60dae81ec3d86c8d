/*
 * Redraws a countdown each time the time channel reports a new second: HandleSecondChanged leads
 * to UpdateDisplay, which writes the time left or the expired text. _targetTime and _isTimerActive
 * hold the state. Auto mode works the target out again on each tick, while manual mode keeps the
 * one it was given. SetTimer and SetTimerFromSeconds switch to manual, and no method here switches
 * back.
 */
#include "game/ui/toolkit/widget/UI_TimerDisplay.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizedText.h"

#include <string>
#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_TimerDisplay);

namespace {

constexpr int64_t TicksPerSecond = Engine::DateTime::TicksPerSecond;
constexpr int64_t SecondsPerHour = 3600;
constexpr int64_t SecondsPerDay = 86400;
constexpr int64_t ThresholdHours = 48;

} // namespace

void UI_TimerDisplay::OnCreate()
{
    EnsureChannel();
}

// Looks the channel up again while it is missing, so one that was not there at creation can still
// be found later.
bool UI_TimerDisplay::EnsureChannel()
{
    if (!_timeEventChannel)
        _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    return static_cast<bool>(_timeEventChannel);
}

void UI_TimerDisplay::OnEnable()
{
    if (EnsureChannel())
        _timeEventChannel->OnSecondChanged.Subscribe(this, &UI_TimerDisplay::HandleSecondChanged);
}

void UI_TimerDisplay::OnDisable()
{
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &UI_TimerDisplay::HandleSecondChanged);
}

void UI_TimerDisplay::OnStart()
{
    // A SetTimer call made before start has already switched the mode to manual, so its target is
    // not overwritten here.
    if (_timerMode != TimerMode::Auto || !EnsureChannel())
        return;
    const Engine::DateTime now = _timeEventChannel->GetNow();
    _targetTime = ComputeAutoTarget(now);
    _isTimerActive = true;
    UpdateDisplay(now);
}

Engine::DateTime UI_TimerDisplay::ComputeAutoTarget(const Engine::DateTime& now) const
{
    // Day and hour limits are taken in UTC, so the device's time zone does not move the target.
    const Engine::DateTime utc = now.ToUtc();
    const Engine::DateTime midnight = utc.Date();
    switch (_autoTimerType) {
    case AutoTimerType::DailyReset:
        return midnight.AddDays(1);
    case AutoTimerType::FixedTime: {
        const Engine::DateTime fixed = midnight.AddHours(_fixedHour).AddMinutes(_fixedMinute);
        // For a fixed time of 09:30, 08:00 gives today and 10:00 gives tomorrow; exactly 09:30
        // also gives tomorrow.
        return fixed > utc ? fixed : fixed.AddDays(1);
    }
    case AutoTimerType::NextHour:
        // 14:20 gives 15:00; at 23:15 the 24 hours added to midnight give 00:00 of the next day.
        return midnight.AddHours(utc.Hour() + 1);
    }
    return utc.AddHours(1);
}

void UI_TimerDisplay::HandleSecondChanged(const Engine::DateTime& now)
{
    if (!_isTimerActive)
        return;
    // At exactly 15:00 an hourly timer already aims at 16:00 and shows a full hour left.
    if (_timerMode == TimerMode::Auto)
        _targetTime = ComputeAutoTarget(now);
    UpdateDisplay(now);
}

void UI_TimerDisplay::UpdateDisplay(const Engine::DateTime& now)
{
    const Engine::Ticks remaining = _targetTime - now;
    if (remaining.count() > 0) {
        Write(remaining);
        return;
    }
    if (_timerMode == TimerMode::Auto && _autoRestart) {
        _targetTime = ComputeAutoTarget(now); // always after now
        _isTimerActive = true;
        // With the new target ahead of now, this inner call writes the time and returns, so it
        // nests only once.
        UpdateDisplay(now);
        return;
    }
    _isTimerActive = false;
    ShowExpired();
}

void UI_TimerDisplay::Write(Engine::Ticks remaining)
{
    if (!_timerText)
        return;
    // Part seconds are dropped, so the last second of a running countdown shows as 0.
    const int64_t seconds = remaining.count() / TicksPerSecond;
    // 93784 seconds are 26 total hours, 3 minutes and 4 seconds, or 1 day, 2 hours and 3 minutes.
    // The numbers are not padded with zeros.
    const int64_t totalHours = seconds / SecondsPerHour;
    const int64_t minutes = seconds / 60 % 60;
    const int64_t days = seconds / SecondsPerDay;
    const int64_t hoursOfDay = totalHours % 24;
    const auto text = [](int64_t value) { return std::to_string(value); };
    if (_displayFormat == TimerDisplayFormat::HourMinuteSecond) {
        _timerText->SetParameter(text(totalHours), text(minutes), text(seconds % 60));
    } else if (!_useThresholdSplit) {
        _timerText->SetParameter(text(days), text(hoursOfDay), text(minutes));
    } else if (remaining.count() > ThresholdHours * SecondsPerHour * TicksPerSecond) {
        // Only above 48 hours: 49 hours give 2 days and 1 hour, while exactly 48 hours take the
        // other key and show 48 and 0.
        ApplyKey(_dayHourKey);
        _timerText->SetParameter(text(days), text(hoursOfDay));
    } else {
        ApplyKey(_hourMinuteKey);
        _timerText->SetParameter(text(totalHours), text(minutes));
    }
}

void UI_TimerDisplay::ApplyKey(const std::string& key)
{
    // Write runs every second, so the key is set only when the threshold split really changes it.
    if (key == _appliedKey)
        return;
    _appliedKey = key;
    _timerText->SetKey(key);
}

void UI_TimerDisplay::RestoreLocalization()
{
    if (!_timerText)
        return;
    // Setting the label's own key again brings back the localised text after ShowExpired put plain
    // text there. Recording it keeps ApplyKey comparing with the key the label really has.
    _appliedKey = _timerText->GetKey();
    _timerText->SetKey(_appliedKey);
}

void UI_TimerDisplay::ShowExpired()
{
    if (_timerText)
        _timerText->SetText(_expiredText);
}

void UI_TimerDisplay::SetTimer(const Engine::DateTime& target)
{
    RestoreLocalization();
    _targetTime = target;
    _timerMode = TimerMode::Manual;
    _isTimerActive = true;
    Engine::DateTime now;
    // Without a clock reading the target still stands, and the next second event draws it.
    if (EnsureChannel() && _timeEventChannel->TryGetNow(now))
        UpdateDisplay(now);
}

void UI_TimerDisplay::SetTimerFromSeconds(int64_t seconds)
{
    Engine::DateTime now;
    // The target is counted from now, so without a clock reading the call changes nothing and a
    // countdown already running goes on.
    if (!EnsureChannel() || !_timeEventChannel->TryGetNow(now))
        return;
    RestoreLocalization();
    // Set before UpdateDisplay, because with zero or negative seconds auto mode could restart
    // there instead of showing the expired text.
    _timerMode = TimerMode::Manual;
    _targetTime = now.AddTicks(seconds * TicksPerSecond);
    _isTimerActive = true;
    UpdateDisplay(now);
}

void UI_TimerDisplay::StopTimer()
{
    // Later ticks are ignored from here on, in auto mode too, until a timer is set again.
    _isTimerActive = false;
    ShowExpired();
}

Engine::Ticks UI_TimerDisplay::GetRemainingTime()
{
    Engine::DateTime now;
    if (!_isTimerActive || !EnsureChannel() || !_timeEventChannel->TryGetNow(now))
        return Engine::Ticks(0);
    const Engine::Ticks remaining = _targetTime - now;
    // The target can pass between two ticks while the timer still counts as active, so a negative
    // rest is returned as zero.
    return remaining.count() > 0 ? remaining : Engine::Ticks(0);
}

} // namespace Morvane::Template
