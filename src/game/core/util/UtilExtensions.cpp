/*
 * Decides when days, weeks and months have rolled over, counts down to the daily reset, and adds
 * small random, text, particle and grid helpers, keeping no state of its own. The rollover checks
 * bring both times to the UTC calendar before comparing, while the countdown and the day searches
 * read the clock that the date itself carries. Both day searches share one stepping loop, and the
 * end time is the countdown added to the date it was taken from.
 */
#include "game/core/util/UtilExtensions.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Random.h"
#include "engine/device/DeviceInfo.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/util/DailyTimeController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace Morvane::Template {
namespace {

// Numbers months across years so that a plain comparison works over New Year: December 2025 gives
// 24312 and January 2026 gives 24313.
int64_t MonthNumber(const Engine::DateTime& date)
{
    // Converted first because the offset can change the month: 2026-03-01T08:00+09:00 is still
    // February in UTC.
    const Engine::DateTime utc = date.ToUtc();
    return int64_t { utc.Year() } * 12 + utc.Month();
}

Engine::DateTime UtcNow()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return Engine::DateTime::FromUnixMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

} // namespace

int32_t SecondsOfDay(const Engine::DateTime& date)
{
    // The integer division drops the fraction of a second, so 21:00:00.9 counts as 75600.
    return static_cast<int32_t>(date.TimeOfDay().count() / Engine::DateTime::TicksPerSecond);
}

Engine::DateTime NextDayWith(const Engine::DateTime& date, int32_t day, bool ofMonth)
{
    // Out of range, the search would never end.
    if (ofMonth ? day < 1 || day > 31 : day < 0 || day > 6)
        throw std::invalid_argument("no such day: " + std::to_string(day));
    // The search starts on `date` itself, so a matching day is returned unchanged. Months without
    // the wanted day are passed over: day 31 from 1 April ends on 31 May.
    Engine::DateTime next = date;
    while ((ofMonth ? next.Day() : static_cast<int32_t>(next.Weekday())) != day)
        next = next.AddDays(1);
    return next;
}

bool UtilExtensions::IsPast(const Engine::DateTime& currentDate, const Engine::DateTime& targetDate)
{
    // Calendar days are compared, not elapsed time: 23:59 and 00:01 UTC, two minutes apart,
    // already count as different days.
    return targetDate.UtcDate() < currentDate.UtcDate();
}

bool UtilExtensions::IsDifferentDate(const Engine::DateTime& currentDate, const Engine::DateTime& targetDate)
{
    // Unlike `IsPast`, this also holds when the target lies on a later day.
    return targetDate.UtcDate() != currentDate.UtcDate();
}

bool UtilExtensions::IsPastWeek(const Engine::DateTime& currentDate, const Engine::DateTime& targetDate)
{
    // The time of day must go before the week start is taken, since `GetWeekStartDate` keeps it;
    // otherwise Tuesday 08:00 would count as a week before Wednesday 09:00.
    return GetWeekStartDate(targetDate.UtcDate()) < GetWeekStartDate(currentDate.UtcDate());
}

bool UtilExtensions::IsPastMonth(const Engine::DateTime& currentDate, const Engine::DateTime& targetDate)
{
    return MonthNumber(targetDate) < MonthNumber(currentDate);
}

bool UtilExtensions::IsExpired(const Engine::DateTime& currentDate, const Engine::DateTime& expiredDate)
{
    return currentDate > expiredDate;
}

Engine::DateTime UtilExtensions::GetWeekStartDate(const Engine::DateTime& date)
{
    const int weekday = static_cast<int>(date.Weekday());
    // Weekdays count from Sunday as 0, so the shift gives the days since Monday: Monday 0,
    // Wednesday 2, Sunday 6.
    return date.AddDays(-((weekday + 6) % 7));
}

std::string UtilExtensions::DateTimeOffsetToString(const Engine::DateTime& value)
{
    return value.ToIsoText();
}

Engine::DateTime UtilExtensions::StringToDateTimeOffset(std::string_view text)
{
    if (auto parsed = Engine::DateTime::ParseIso(text))
        return *parsed;
    return UtcNow();
}

float UtilExtensions::GetDistance(glm::vec2 start, glm::vec2 end)
{
    return std::sqrt(GetMagnitude(start, end));
}

float UtilExtensions::GetMagnitude(glm::vec2 start, glm::vec2 end)
{
    const glm::vec2 d = end - start;
    return d.x * d.x + d.y * d.y;
}

bool UtilExtensions::IsChanceSuccess(float chance)
{
    // Returns before drawing, so a negative chance leaves the shared generator's sequence where it
    // was.
    if (chance < 0.0f)
        return false;
    return Engine::Random::Shared().Value() <= chance;
}

std::string UtilExtensions::FormatWith(std::string_view format, std::span<const float> values)
{
    if (format.empty())
        throw std::invalid_argument("Format string cannot be null or empty (parameter 'format')");
    std::vector<Engine::FormatArg> args(values.begin(), values.end());
    return Engine::FormatComposite(format, args);
}

void UtilExtensions::ParticleStopAndPlay(Engine::ParticleEmitter* particle)
{
    if (!particle)
        return;
    particle->Stop();
    particle->Play();
}

void UtilExtensions::ParticleForceStop(Engine::ParticleEmitter& particle)
{
    particle.Clear(true);
    particle.Stop(Engine::ParticleStop::Emitting, true);
}

bool UtilExtensions::ContainsInArray(std::span<const int32_t> array, int32_t value)
{
    return std::find(array.begin(), array.end(), value) != array.end();
}

glm::ivec2 UtilExtensions::GetOffsetSize(std::span<const glm::ivec2> offsets)
{
    if (offsets.empty())
        return { 0, 0 };
    int32_t maxX = offsets.front().x;
    int32_t maxY = offsets.front().y;
    for (const glm::ivec2 offset : offsets) {
        maxX = std::max(maxX, offset.x);
        maxY = std::max(maxY, offset.y);
    }
    // An index of 2 needs 3 cells, hence the added one: (0, 0), (2, 1) and (1, 3) give (3, 4).
    // Negative offsets never shrink the size below one cell: (-3, -2) alone gives (1, 1).
    return { std::max(0, maxX) + 1, std::max(0, maxY) + 1 };
}

} // namespace Morvane::Template

namespace Util {

using Morvane::Template::NextDayWith;
using Morvane::Template::SecondsOfDay;

int32_t DateTimeUtil::GetRemainTimeUntilReset(const Engine::DateTime& date)
{
    const int32_t seconds = SecondsOfDay(date);
    // Both constants are in seconds, despite their names. 20:59:30 is 75570 and leaves 30; 22:00
    // is 79200, past today's reset, and leaves 82800 until tomorrow's. The result stays within 1
    // to 86400.
    return seconds < StandardHoursToReset ? StandardHoursToReset - seconds
                                          : StandardHoursToReset + TwentyFourHours - seconds;
}

Engine::DateTime DateTimeUtil::GetEndTime(const Engine::DateTime& date)
{
    return date.AddSeconds(GetRemainTimeUntilReset(date));
}

Engine::DateTime DateTimeUtil::GetNextWeekDay(const Engine::DateTime& date, int32_t day)
{
    return NextDayWith(date, day, false);
}

Engine::DateTime DateTimeUtil::GetNextMonthDay(const Engine::DateTime& date, int32_t day)
{
    return NextDayWith(date, day, true);
}

int64_t DateTimeUtil::ToTimestamp(const Engine::DateTime& dateTime)
{
    return dateTime.Ticks() / Engine::DateTime::TicksPerSecond;
}

Engine::DateTime DateTimeUtil::ToDateTime(int64_t timestamp)
{
    return Engine::DateTime::FromUtcTicks(timestamp * Engine::DateTime::TicksPerSecond);
}

std::string DateTimeUtil::ToUniversalIso8601(const Engine::DateTime& dateTime)
{
    return dateTime.ToUtcSecondsText();
}

} // namespace Util
