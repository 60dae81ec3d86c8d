/*
 * Turns a time into a season number and a number into a time span. Current works out the number
 * and leaves the span to Numbered, so both agree on the borders. Spans are half open: a season's
 * endMs is the first moment of the next.
 */
#include "server/backend/Seasons.h"

#include "server/backend/BackendContent.h"
#include "server/backend/ServerClock.h"

#include <chrono>

namespace Backend {

namespace {

constexpr std::int64_t AnchorMs = 1'704'067'200'000; // 2024-01-01T00:00:00Z, a Monday
constexpr int FirstYear = 2024;

std::int64_t MonthStartMs(std::int64_t monthIndex)
{
    using namespace std::chrono;
    // Floor division keeps months before 2024 right: index 14 is March 2025, and index -1 is
    // December 2023.
    const auto year = FirstYear + int(ServerClock::FloorDiv(monthIndex, 12));
    const auto month = unsigned(monthIndex - ServerClock::FloorDiv(monthIndex, 12) * 12) + 1;
    return duration_cast<milliseconds>(
        sys_days(year_month_day(std::chrono::year(year), std::chrono::month(month), day(1))).time_since_epoch())
        .count();
}

} // namespace

Season Seasons::Current(std::string_view kind, std::int64_t nowMs) const
{
    if (kind == "stage") {
        using namespace std::chrono;
        const year_month_day date { floor<days>(sys_time<milliseconds>(milliseconds(nowMs))) };
        const auto monthIndex = (int(date.year()) - FirstYear) * 12 + int(unsigned(date.month())) - 1;
        // Month indices start at 0 and season numbers at 1, so January 2024 is season 1.
        return Numbered(kind, monthIndex + 1);
    }
    const auto period = _content.SeasonDays(kind) * ServerClock::DayMs;
    // With a period of 7 days, day 8 after the anchor falls in season 2, which spans days 7 to 14.
    return Numbered(kind, ServerClock::FloorDiv(nowMs - AnchorMs, period) + 1);
}

Season Seasons::Numbered(std::string_view kind, std::int64_t number) const
{
    if (kind == "stage")
        return { number, MonthStartMs(number - 1), MonthStartMs(number) };
    const auto period = _content.SeasonDays(kind) * ServerClock::DayMs;
    return { number, AnchorMs + (number - 1) * period, AnchorMs + number * period };
}

std::string Seasons::ElementOf(std::int64_t season)
{
    static const char* elements[] = { "fire", "water", "electric" };
    // The extra + 3 keeps the index from going negative: season 4 is "fire" again, and season 0 is
    // "electric".
    return elements[((season - 1) % 3 + 3) % 3];
}

std::int64_t Seasons::IdleCloseMs(const Season& season) const
{
    // The configured gap is held between 0 and 24 hours, then turned into milliseconds.
    const auto gap = std::clamp<std::int64_t>(_content.IdleGapHours(), 0, 24) * 3'600'000;
    return season.endMs - gap;
}

} // namespace Backend
