/*
 * Keeps one target time and checks it against every second the time channel reports, so the
 * display is set only when the target moves.
 */
#include "game/ui/toolkit/widget/UI_WeeklyResetTimer.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/widget/UI_TimerDisplay.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_WeeklyResetTimer);

Engine::DateTime UI_WeeklyResetTimer::NextWeeklyReset(const Engine::DateTime& now)
{
    const Engine::DateTime utc = now.ToUtc();
    const int weekday = static_cast<int>(utc.Weekday()); // Sunday 0 .. Saturday 6
    // Days on to Monday: Wednesday (3) gives (8 - 3) % 7 = 5, Sunday (0) gives 8 % 7 = 1, and
    // Monday (1) gives 0, which is today's midnight.
    const Engine::DateTime candidate = utc.Date().AddDays((8 - weekday) % 7);
    // At Monday 00:00 exactly the candidate equals `utc`, so the strict comparison moves on a
    // week.
    return candidate > utc ? candidate : candidate.AddDays(7);
}

void UI_WeeklyResetTimer::OnCreate()
{
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
}

void UI_WeeklyResetTimer::OnEnable()
{
    if (!_timeEventChannel)
        return;
    _timeEventChannel->OnSecondChanged.Subscribe(this, &UI_WeeklyResetTimer::HandleSecondChanged);
    // With the lowest time as target, the first second reported retargets if no time can be had
    // yet.
    _targetTime = Engine::DateTime::MinValue();
    Engine::DateTime now;
    if (_timeEventChannel->TryGetNow(now))
        Retarget(now);
}

void UI_WeeklyResetTimer::OnDisable()
{
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &UI_WeeklyResetTimer::HandleSecondChanged);
}

void UI_WeeklyResetTimer::HandleSecondChanged(const Engine::DateTime& now)
{
    if (now >= _targetTime)
        Retarget(now);
}

void UI_WeeklyResetTimer::Retarget(const Engine::DateTime& now)
{
    _targetTime = NextWeeklyReset(now);
    if (_timerDisplay)
        _timerDisplay->SetTimer(_targetTime);
}

} // namespace Morvane::Template
