#pragma once

#include "engine/base/DateTime.h"

namespace Morvane::Template {

/// The calendar of seasons, in UTC: weeks from Monday, months from the first, two-week periods from an anchor, and
/// the hour before a season's end in which it is closed.
class PvPSeasonSchedule final {
public:
    static constexpr int BIWEEKLY_PERIOD = 14; // days
    static constexpr int SEASON_CLOSING_DURATION = 1; // hours

    /// The Monday 00:00 UTC on or before `now`, by now's UTC date.
    static Engine::DateTime GetWeeklySeasonStartUtc(const Engine::DateTime& now);
    static Engine::DateTime GetNextWeeklyResetUtc(const Engine::DateTime& now);
    /// The first of now's UTC month, 00:00 UTC.
    static Engine::DateTime GetMonthlySeasonStartUtc(const Engine::DateTime& now);
    static Engine::DateTime GetNextMonthlyResetUtc(const Engine::DateTime& now);
    /// The next boundary of 14-day periods from `anchor` strictly after `now`; the anchor itself before it.
    static Engine::DateTime GetNextBiweeklyResetUtc(const Engine::DateTime& now, const Engine::DateTime& anchor);
    static Engine::DateTime GetCloseUtc(const Engine::DateTime& seasonEnd);
};

} // namespace Morvane::Template
