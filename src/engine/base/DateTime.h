#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A span of time in ticks of 100 ns, the unit of DateTime.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A point in time with its offset from UTC: 100 ns ticks from 0001-01-01 00:00 on the clock of the offset, from
/// year 1 to year 9999, so that the minimum and maximum values can stand for "never" and "for ever". Comparison
/// and equality are by instant, whatever the offsets. Unsafe: arithmetic that leaves the range throws
/// std::out_of_range, as does an offset beyond 14 hours or not in whole minutes.
class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// The minimum value, 0001-01-01 00:00 UTC.
    constexpr DateTime() = default;

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromUtcTicks(MaxTicks); }

    /// From ticks on the clock of the offset.
    static DateTime FromTicks(int64_t clockTicks, int offsetMinutes = 0);
    /// The instant given in UTC ticks, shown at the offset.
    static DateTime FromUtcTicks(int64_t utcTicks, int offsetMinutes = 0);
    /// A calendar date and time on the clock of the offset; throws std::out_of_range for a date that does not exist.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
        int millisecond = 0, int offsetMinutes = 0);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    /// The device's own clock, in UTC, to the 100 ns tick it gives. Not the server-anchored time.
    static DateTime DeviceUtcNow();
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return _clockTicks; }
    int64_t UtcTicks() const { return _clockTicks - _offsetMinutes * TicksPerMinute; }
    int OffsetMinutes() const { return _offsetMinutes; }
    int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    DayOfWeek Weekday() const;
    int DayOfYear() const;
    Engine::Ticks TimeOfDay() const { return Engine::Ticks(_clockTicks % TicksPerDay); }

    /// The same instant at another offset.
    DateTime ToOffset(int offsetMinutes) const;
    DateTime ToUtc() const { return ToOffset(0); }
    /// The same instant on the system's local clock.
    DateTime ToLocal() const;
    /// The calendar date on the value's own clock, at 00:00, offset kept.
    DateTime Date() const;
    /// The UTC calendar date at 00:00 UTC: the key of daily resets.
    DateTime UtcDate() const { return ToUtc().Date(); }
    /// The Monday on or before this day, time of day kept.
    DateTime WeekStart() const;
    /// The first of the month at 00:00, offset kept.
    DateTime MonthStart() const;

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    /// Calendar months; the day is clamped to the length of the new month (31 January + 1 month = 28 or 29 February).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(Engine::Ticks span) const { return AddTicks(span.count()); }
    DateTime operator-(Engine::Ticks span) const { return AddTicks(-span.count()); }
    Engine::Ticks operator-(const DateTime& other) const { return Engine::Ticks(UtcTicks() - other.UtcTicks()); }
    bool operator==(const DateTime& other) const { return UtcTicks() == other.UtcTicks(); }
    std::strong_ordering operator<=>(const DateTime& other) const { return UtcTicks() <=> other.UtcTicks(); }
    /// Same instant and same offset.
    bool IsIdentical(const DateTime& other) const
    {
        return _clockTicks == other._clockTicks && _offsetMinutes == other._offsetMinutes;
    }

    /// Round-trip ISO 8601 with seven fraction digits: 2026-03-02T09:15:00.0000000+09:00.
    std::string ToIsoText() const;
    /// ISO 8601 with the fraction's trailing zeros dropped (none when zero): 2026-03-02T09:15:00+09:00. The form
    /// dates take in JSON documents.
    std::string ToShortIsoText() const;
    /// UTC, whole seconds, "Z": 2026-03-02T00:15:00Z.
    std::string ToUtcSecondsText() const;
    /// yyyyMMdd on the value's own clock.
    std::string ToCompactDate() const;
    /// "yyyy-MM-dd HH:mm" on the value's own clock.
    std::string ToMinuteText() const;
    /// The HTTP date in GMT: "Mon, 02 Mar 2026 00:15:00 GMT".
    std::string ToHttpDate() const;

    /// Lenient ISO 8601: a date alone, or with a time ('T' or a space between) of minutes, seconds and any
    /// fraction (ticks beyond seven digits are cut), and a zone of "Z", "+hh:mm", "+hhmm" or "+hh". Without a zone
    /// the text is UTC. Dates may use '/' in place of '-'. Surrounding white space is allowed.
    static std::optional<DateTime> ParseIso(std::string_view text);
    static std::optional<DateTime> ParseCompactDate(std::string_view text);
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

private:
    constexpr DateTime(int64_t clockTicks, int offsetMinutes)
        : _clockTicks(clockTicks)
        , _offsetMinutes(offsetMinutes)
    {
    }
    void Civil(int& year, int& month, int& day) const;

    int64_t _clockTicks = 0;
    int _offsetMinutes = 0;
};

} // namespace Engine
