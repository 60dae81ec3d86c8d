/*
 * Stateless date arithmetic: a start is found by stepping back from now's UTC date, and the next
 * reset by adding one period to it.
 */
#include "game/services/pvp/PvPSeasonSchedule.h"

namespace Morvane::Template {

Engine::DateTime PvPSeasonSchedule::GetWeeklySeasonStartUtc(const Engine::DateTime& now)
{
    const Engine::DateTime date = now.UtcDate();
    // Weekday counts from Sunday as 0, so Monday gives 0, Wednesday (3 + 6) % 7 = 2 and Sunday 6
    // days back.
    const int sinceMonday = (static_cast<int>(date.Weekday()) + 6) % 7;
    return date.AddDays(-sinceMonday);
}

Engine::DateTime PvPSeasonSchedule::GetNextWeeklyResetUtc(const Engine::DateTime& now)
{
    return GetWeeklySeasonStartUtc(now).AddDays(7);
}

Engine::DateTime PvPSeasonSchedule::GetMonthlySeasonStartUtc(const Engine::DateTime& now)
{
    const Engine::DateTime date = now.UtcDate();
    return date.AddDays(1 - date.Day());
}

Engine::DateTime PvPSeasonSchedule::GetNextMonthlyResetUtc(const Engine::DateTime& now)
{
    return GetMonthlySeasonStartUtc(now).AddMonths(1);
}

Engine::DateTime PvPSeasonSchedule::GetNextBiweeklyResetUtc(const Engine::DateTime& now, const Engine::DateTime& anchor)
{
    if (now < anchor)
        return anchor.ToUtc();
    const int64_t period = BIWEEKLY_PERIOD * Engine::DateTime::TicksPerDay;
    // The division drops the begun period and the 1 moves past it: day 30 gives 2 + 1 = 3, so day
    // 42; exactly day 14 gives day 28.
    const int64_t periods = (now - anchor).count() / period + 1;
    return anchor.ToUtc().AddTicks(periods * period);
}

Engine::DateTime PvPSeasonSchedule::GetCloseUtc(const Engine::DateTime& seasonEnd)
{
    return seasonEnd.AddHours(-SEASON_CLOSING_DURATION);
}

} // namespace Morvane::Template
