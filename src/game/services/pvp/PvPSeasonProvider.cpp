/*
 * Turns backend answers into a season number and a stored start and end. A default DateTime stands
 * for an unknown instant. Each answer may replace the end, and an end that has passed becomes the
 * next start. Queries use a stored instant only where it fits the time asked about, and otherwise
 * the weekly schedule.
 */
#include "game/services/pvp/PvPSeasonProvider.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/services/pvp/PvPSeasonSchedule.h"

#include <limits>

namespace Morvane::Template {

using Engine::DateTime;

PvPSeasonProvider::PvPSeasonProvider()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _timeEventChannel = hub->GetEvent<TimeEventChannel>();
    // Without a data folder both instants stay unknown, and Store likewise writes nothing.
    if (!Engine::DataFolder::HasCurrent())
        return;
    const Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
    if (const auto end = TryParseServerTime(preferences.GetString(PREFS_KEY_END_UTC)))
        _anchoredEndUtc = *end;
    if (const auto start = TryParseServerTime(preferences.GetString(PREFS_KEY_START_UTC)))
        _anchoredStartUtc = *start;
}

std::optional<DateTime> PvPSeasonProvider::TryParseServerTime(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const std::optional<DateTime> parsed = DateTime::ParseIso(text);
    if (!parsed)
        return std::nullopt;
    return parsed->ToUtc();
}

void PvPSeasonProvider::Apply(int64_t season, std::string_view seasonEndText, int64_t remainSeconds)
{
    // Times go first, so listeners to the season event already see the new window.
    ApplyTimes(seasonEndText, remainSeconds);
    ApplySeasonNumber(season);
}

void PvPSeasonProvider::ApplySeasonNumber(int64_t season)
{
    // The number only rises: at 12, answers of 11 or 12 are ignored and 14 raises the event once.
    // Values beyond int are dropped, as the cast could not hold them.
    if (season <= 0 || season <= _season || season > std::numeric_limits<int>::max())
        return;
    _season = static_cast<int>(season);
    _onSeasonAdvanced.Raise(_season);
}

void PvPSeasonProvider::ApplyTimes(std::string_view seasonEndText, int64_t remainSeconds)
{
    const std::optional<DateTime> newEnd = TryResolveEndUtc(seasonEndText, remainSeconds);
    if (!newEnd || *newEnd == _anchoredEndUtc)
        return;
    // Has to precede the assignment below, because it needs the old end.
    TryPromotePreviousEndToStart(*newEnd);
    _anchoredEndUtc = *newEnd;
    Store(PREFS_KEY_END_UTC, _anchoredEndUtc);
}

std::optional<DateTime> PvPSeasonProvider::TryResolveEndUtc(std::string_view seasonEndText, int64_t remainSeconds) const
{
    if (const auto parsed = TryParseServerTime(seasonEndText))
        return parsed;
    DateTime now;
    // The text takes precedence over the seconds. At 10:00, 3600 seconds left gives 11:00; with
    // none left or no server time, the stored end is kept.
    if (remainSeconds > 0 && TryGetServerNow(now))
        return now.ToUtc().AddTicks(remainSeconds * DateTime::TicksPerSecond);
    return std::nullopt;
}

void PvPSeasonProvider::TryPromotePreviousEndToStart(const DateTime& newEnd)
{
    // The start is learnt only when a season is seen to roll over: the old end is then the new season's start.
    DateTime now;
    // Requiring the old end to have passed keeps a mere correction from looking like a rollover.
    // With an old end of Monday 00:00, a later end received on Monday at 00:05 makes that Monday
    // the start; received on Sunday, it only moves the end.
    if (!IsKnown(_anchoredEndUtc) || newEnd <= _anchoredEndUtc || !TryGetServerNow(now) || now < _anchoredEndUtc)
        return;
    _anchoredStartUtc = _anchoredEndUtc;
    Store(PREFS_KEY_START_UTC, _anchoredStartUtc);
}

DateTime PvPSeasonProvider::GetSeasonEndUtc(const DateTime& now) const
{
    if (IsKnown(_anchoredEndUtc) && _anchoredEndUtc > now)
        return _anchoredEndUtc;
    return PvPSeasonSchedule::GetNextWeeklyResetUtc(now);
}

DateTime PvPSeasonProvider::GetSeasonStartUtc(const DateTime& now) const
{
    if (IsKnown(_anchoredStartUtc) && _anchoredStartUtc <= now)
        return _anchoredStartUtc;
    return PvPSeasonSchedule::GetWeeklySeasonStartUtc(now);
}

DateTime PvPSeasonProvider::GetSeasonCloseUtc(const DateTime& now) const
{
    return PvPSeasonSchedule::GetCloseUtc(GetSeasonEndUtc(now));
}

bool PvPSeasonProvider::IsSeasonClosed(const DateTime& now) const
{
    // For an end of Monday 00:00 this holds from Sunday 23:00. At Monday 00:00 the stored end no
    // longer lies ahead, so the next weekly reset applies and the season is open again.
    return now >= GetSeasonCloseUtc(now);
}

bool PvPSeasonProvider::TryGetServerNow(DateTime& now) const
{
    return _timeEventChannel && _timeEventChannel->TryGetNow(now);
}

void PvPSeasonProvider::Store(const char* key, const DateTime& instant)
{
    if (!Engine::DataFolder::HasCurrent())
        return;
    Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
    // Written as UTC text, the form the constructor parses back at the next launch.
    preferences.SetString(key, instant.ToUtc().ToIsoText());
    preferences.Save();
}

} // namespace Morvane::Template
