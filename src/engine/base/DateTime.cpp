/*
 * Keeps a moment as 100-nanosecond ticks on a clock counted from 0001-01-01, together with that
 * clock's offset from UTC in minutes, and converts it to calendar fields, texts and other moments.
 * UTC is the clock less the offset. Most results are built through FromTicks, which throws when
 * the clock or its UTC leaves years 1 to 9999; ToLocal makes its own checks and calls the
 * constructor directly. Calendar arithmetic rests on the pair DaysFromCivil and CivilFromDays. The
 * parsers walk their text with Scanner and finish in Make, which returns nothing where FromTicks
 * would throw.
 */
#include "engine/base/DateTime.h"

#include "engine/base/AsciiTrim.h"
#include "engine/base/Rounding.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>
#include <stdexcept>

namespace Engine {

namespace {

constexpr int MaxOffsetMinutes = 14 * 60;

// Days from 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int year, int month, int day)
{
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the very end of a year. For 0001-01-01 this makes the year 0.
    year -= month <= 2;
    const int64_t era = year / 400; // years are positive here
    const int64_t yearOfEra = year - era * 400;
    // March is month 0 here, and (153 * m + 2) / 5 gives the days before month m. January is month
    // 10: 1532 / 5 = 306, so 0001-01-01 has day 306 of its era, and taking off 306 below yields
    // day 0.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 306 days lead from 0000-03-01 to 0001-01-01.
    return era * 146097 + dayOfEra - 306;
}

// The inverse of DaysFromCivil, for days of 0 or more; a change to one must be mirrored in the
// other. Each 400-year era has 146097 days. Day 0 becomes 306, which leads to year of era 0,
// shifted month 10 and day 1, and so back to 0001-01-01.
void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    days += 306;
    const int64_t era = days / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Removes the leap days gathered so far before dividing by 365: one for every four years, less
    // one a century, with the last term keeping the final day of the era in year 399 instead of
    // 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    // January and February were counted with the year before, so they get their calendar year back
    // here.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

void CheckOffset(int offsetMinutes)
{
    if (offsetMinutes < -MaxOffsetMinutes || offsetMinutes > MaxOffsetMinutes)
        throw std::out_of_range("a date's offset lies within 14 hours of UTC");
}

void CheckTicks(int64_t ticks)
{
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw std::out_of_range("a date lies between years 1 and 9999");
}

int64_t ScaledTicks(double amount, int64_t unit)
{
    // Rounded to the nearest millisecond, as the platform's date type does for fractional amounts.
    const double milliseconds = amount * static_cast<double>(unit / DateTime::TicksPerMillisecond);
    // The whole range of years 1 to 9999 spans about 3.16e14 milliseconds, so no valid step is
    // refused, and the product below stays well inside 64 bits. NaN and infinities are refused as
    // well.
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > 3.2e14)
        throw std::out_of_range("a date lies between years 1 and 9999");
    return RoundHalfAwayToInt<int64_t>(milliseconds) * DateTime::TicksPerMillisecond;
}

// The sign is written apart from the magnitude so that division and remainder work on a positive
// number: -90 gives -01:30. Zero gives +00:00.
std::string OffsetText(int offsetMinutes)
{
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

// Indexed by the number Weekday returns, where Sunday is 0. ParseHttpDate matches the same
// spellings, letter case included.
constexpr std::array<std::string_view, 7> DayNames { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
constexpr std::array<std::string_view, 12> MonthNames { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
    "Oct", "Nov", "Dec" };

/// Reads a text left to right; every step returns false when the text does not fit.
class Scanner {
public:
    // Keeps only a view, so the text must outlive the scanner.
    explicit Scanner(std::string_view text)
        : _text(text)
    {
    }

    bool AtEnd() const { return _position == _text.size(); }
    char Peek() const { return AtEnd() ? '\0' : _text[_position]; }
    bool Take(char c)
    {
        if (Peek() != c)
            return false;
        ++_position;
        return true;
    }
    bool TakeAny(std::string_view chars)
    {
        if (AtEnd() || chars.find(Peek()) == std::string_view::npos)
            return false;
        ++_position;
        return true;
    }
    /// Exactly `count` digits.
    bool Digits(int count, int& value)
    {
        // A failure part way leaves the digits read so far consumed; the scanner does not go back,
        // so callers give up on a false result.
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (AtEnd() || Peek() < '0' || Peek() > '9')
                return false;
            value = value * 10 + (_text[_position++] - '0');
        }
        return true;
    }
    /// One or two digits.
    bool ShortNumber(int& value)
    {
        if (!Digits(1, value))
            return false;
        int second;
        // Peeks before reading, so a lone digit followed by a separator leaves the separator in
        // place.
        if (Peek() >= '0' && Peek() <= '9' && Digits(1, second))
            value = value * 10 + second;
        return true;
    }
    /// Fraction digits as ticks; digits beyond the seventh are dropped.
    bool Fraction(int64_t& ticks)
    {
        ticks = 0;
        int64_t scale = DateTime::TicksPerSecond;
        size_t count = 0;
        // The first digit is worth a tenth of a second: "5" gives 5,000,000 ticks. After seven
        // digits the scale is 1, and an eighth divides it to 0, so further digits are consumed but
        // add nothing.
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
            scale /= 10;
            ticks += (_text[_position++] - '0') * scale;
            ++count;
        }
        return count > 0;
    }
    bool Word(std::string_view word)
    {
        // Moves only on a full match, which lets ParseHttpDate try one name after another at the
        // same position.
        if (_text.substr(_position, word.size()) != word)
            return false;
        _position += word.size();
        return true;
    }
    void SkipSpaces()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t'))
            ++_position;
    }

private:
    std::string_view _text;
    size_t _position = 0;
};

// The month is tested before DaysInMonth is called, because that throws for a month outside 1 to
// 12.
bool ValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
        && day <= DateTime::DaysInMonth(year, month);
}

// Builds a date from parsed fields, testing beforehand all that FromTicks checks, so bad text
// gives an empty result and not an exception.
std::optional<DateTime> Make(int year, int month, int day, int64_t timeTicks, int offsetMinutes)
{
    if (!ValidDate(year, month, day) || offsetMinutes < -MaxOffsetMinutes || offsetMinutes > MaxOffsetMinutes)
        return std::nullopt;
    const int64_t clock = DaysFromCivil(year, month, day) * DateTime::TicksPerDay + timeTicks;
    // The clock and its UTC must both fit: 0001-01-01T00:00 at +01:00 is a valid clock reading,
    // but its UTC lies an hour before the range.
    const int64_t utc = clock - offsetMinutes * DateTime::TicksPerMinute;
    if (clock < 0 || clock > DateTime::MaxTicks || utc < 0 || utc > DateTime::MaxTicks)
        return std::nullopt;
    return DateTime::FromTicks(clock, offsetMinutes);
}

} // namespace

DateTime DateTime::FromTicks(int64_t clockTicks, int offsetMinutes)
{
    CheckOffset(offsetMinutes);
    // The clock is checked before the offset is subtracted, so the subtraction cannot overflow. A
    // clock of 12:00 at offset 120 stands for 10:00 UTC.
    CheckTicks(clockTicks);
    CheckTicks(clockTicks - offsetMinutes * TicksPerMinute);
    return DateTime(clockTicks, offsetMinutes);
}

DateTime DateTime::FromUtcTicks(int64_t utcTicks, int offsetMinutes)
{
    CheckOffset(offsetMinutes);
    CheckTicks(utcTicks);
    return FromTicks(utcTicks + offsetMinutes * TicksPerMinute, offsetMinutes);
}

DateTime DateTime::FromParts(
    int year, int month, int day, int hour, int minute, int second, int millisecond, int offsetMinutes)
{
    // Second 60 is refused, so a leap second cannot be expressed.
    if (!ValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59
        || millisecond < 0 || millisecond > 999)
        throw std::out_of_range(fmt::format("no such date: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    const int64_t time
        = hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond + millisecond * TicksPerMillisecond;
    return FromTicks(DaysFromCivil(year, month, day) * TicksPerDay + time, offsetMinutes);
}

DateTime DateTime::DeviceUtcNow()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 are ticks.
    return FromUtcTicks(UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds)
{
    // The bounds are compared in milliseconds, before the multiplication, so that a huge input is
    // refused and does not overflow.
    const int64_t limit = (MaxTicks - UnixEpochTicks) / TicksPerMillisecond;
    if (milliseconds < -UnixEpochTicks / TicksPerMillisecond || milliseconds > limit)
        throw std::out_of_range("Unix milliseconds beyond years 1 to 9999");
    return FromUtcTicks(UnixEpochTicks + milliseconds * TicksPerMillisecond);
}

int64_t DateTime::ToUnixMilliseconds() const
{
    // Floor division, so that instants before 1970 round down as the platform does.
    const int64_t ticks = UtcTicks() - UnixEpochTicks;
    // Plain division truncates towards zero and would put one tick before 1970 at 0; here it gives
    // -((1 + 9999) / 10000) = -1. Exactly -10000 ticks also give -1.
    return ticks >= 0 ? ticks / TicksPerMillisecond : -((-ticks + TicksPerMillisecond - 1) / TicksPerMillisecond);
}

bool DateTime::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        throw std::out_of_range("a month lies between 1 and 12");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Reads the date on the value's own clock, not in UTC. Code that needs more than one field calls
// this once, since each of Year, Month and Day repeats the whole calculation.
void DateTime::Civil(int& year, int& month, int& day) const
{
    CivilFromDays(_clockTicks / TicksPerDay, year, month, day);
}

int DateTime::Year() const
{
    int year, month, day;
    Civil(year, month, day);
    return year;
}

int DateTime::Month() const
{
    int year, month, day;
    Civil(year, month, day);
    return month;
}

int DateTime::Day() const
{
    int year, month, day;
    Civil(year, month, day);
    return day;
}

int DateTime::Hour() const
{
    // The remainder drops whole days first, then the division counts hours; Minute and Second peel
    // off the next units the same way.
    return static_cast<int>(_clockTicks % TicksPerDay / TicksPerHour);
}

int DateTime::Minute() const
{
    return static_cast<int>(_clockTicks % TicksPerHour / TicksPerMinute);
}

int DateTime::Second() const
{
    return static_cast<int>(_clockTicks % TicksPerMinute / TicksPerSecond);
}

DayOfWeek DateTime::Weekday() const
{
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((_clockTicks / TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const
{
    int year, month, day;
    Civil(year, month, day);
    // Day 0 of the year becomes 1, so 1 February gives 31 + 1 = 32.
    return static_cast<int>(_clockTicks / TicksPerDay - DaysFromCivil(year, 1, 1)) + 1;
}

// The instant stays the same and only the clock reading moves. It throws if the new reading leaves
// the range.
DateTime DateTime::ToOffset(int offsetMinutes) const
{
    return FromUtcTicks(UtcTicks(), offsetMinutes);
}

DateTime DateTime::ToLocal() const
{
    // Ticks are never negative, so each division rounds down, and the difference is negative for
    // moments before 1970.
    const int64_t seconds = UtcTicks() / TicksPerSecond - UnixEpochTicks / TicksPerSecond;
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local {};
    if (!localtime_r(&time, &local))
        return *this;
    // tm_gmtoff is in seconds east of UTC for this very instant, daylight saving included; 19800
    // becomes 330 minutes. Odd seconds are cut off.
    int offset = static_cast<int>(local.tm_gmtoff / 60);
    offset = std::clamp(offset, -MaxOffsetMinutes, MaxOffsetMinutes);
    const int64_t clock = UtcTicks() + offset * TicksPerMinute;
    // Near either end of the range the local clock may not fit; the value is then returned with
    // its old offset, as when localtime_r fails.
    if (clock < 0 || clock > MaxTicks)
        return *this;
    return DateTime(clock, offset);
}

DateTime DateTime::Date() const
{
    // Midnight keeps the offset and is checked again, so on the first day of year 1 a positive
    // offset can push its UTC out of range and throw.
    return FromTicks(_clockTicks - _clockTicks % TicksPerDay, _offsetMinutes);
}

DateTime DateTime::WeekStart() const
{
    const int weekday = static_cast<int>(Weekday());
    // Counts the days since Monday: Monday is 1 and gives 0, Thursday is 4 and gives 3, Sunday is
    // 0 and gives 6. Whole days are taken off, so the time of day is kept.
    return AddTicks(-((weekday + 6) % 7) * TicksPerDay);
}

DateTime DateTime::MonthStart() const
{
    int year, month, day;
    Civil(year, month, day);
    return FromTicks(DaysFromCivil(year, month, 1) * TicksPerDay, _offsetMinutes);
}

DateTime DateTime::AddTicks(int64_t ticks) const
{
    // The upper bound is tested by subtracting from MaxTicks, because adding a large positive
    // amount first could overflow.
    if ((ticks > 0 && _clockTicks > MaxTicks - ticks) || (ticks < 0 && _clockTicks < -ticks))
        throw std::out_of_range("a date lies between years 1 and 9999");
    return FromTicks(_clockTicks + ticks, _offsetMinutes);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return AddTicks(ScaledTicks(seconds, TicksPerSecond));
}

DateTime DateTime::AddMinutes(double minutes) const
{
    return AddTicks(ScaledTicks(minutes, TicksPerMinute));
}

DateTime DateTime::AddHours(double hours) const
{
    return AddTicks(ScaledTicks(hours, TicksPerHour));
}

// A day is a fixed 24 hours and the offset does not change, so local daylight saving plays no
// part.
DateTime DateTime::AddDays(double days) const
{
    return AddTicks(ScaledTicks(days, TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const
{
    // Bounds the step so that the int sum below cannot overflow; a wider step would leave the
    // range from any date.
    if (months < -120000 || months > 120000)
        throw std::out_of_range("a date lies between years 1 and 9999");
    int year, month, day;
    Civil(year, month, day);
    // Months counted from year 0. For 31 January 2024 plus one, 24288 + 0 + 1 = 24289, which
    // splits into year 2024 and month 2.
    const int total = year * 12 + (month - 1) + months;
    const int newYear = total / 12;
    const int newMonth = total % 12 + 1;
    // A total below 12 means a year before 1; this also catches negative totals, whose remainder
    // is no month.
    if (total < 12 || newYear > 9999)
        throw std::out_of_range("a date lies between years 1 and 9999");
    // A day the new month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February. Going back a month then gives 29 January, so steps do not always undo each other.
    const int newDay = std::min(day, DaysInMonth(newYear, newMonth));
    return FromTicks(
        DaysFromCivil(newYear, newMonth, newDay) * TicksPerDay + _clockTicks % TicksPerDay, _offsetMinutes);
}

DateTime DateTime::AddYears(int years) const
{
    if (years < -10000 || years > 10000)
        throw std::out_of_range("a date lies between years 1 and 9999");
    // 10000 years are 120000 months, the limit of AddMonths, and the check above keeps this
    // product small. From 29 February a common year gives 28 February.
    return AddMonths(years * 12);
}

std::string DateTime::ToIsoText() const
{
    int year, month, day;
    Civil(year, month, day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", year, month, day, Hour(), Minute(), Second(),
        _clockTicks % TicksPerSecond, OffsetText(_offsetMinutes));
}

std::string DateTime::ToShortIsoText() const
{
    int year, month, day;
    Civil(year, month, day);
    std::string fraction;
    if (const int64_t ticks = _clockTicks % TicksPerSecond) {
        fraction = fmt::format(".{:07}", ticks);
        // Ends before the dot because the ticks are not 0: 5,000,000 ticks print as .5000000 and
        // shrink to .5. A whole second gets neither dot nor digits.
        while (fraction.back() == '0')
            fraction.pop_back();
    }
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{}", year, month, day, Hour(), Minute(), Second(),
        fraction, OffsetText(_offsetMinutes));
}

// The fraction of a second is dropped, not rounded.
std::string DateTime::ToUtcSecondsText() const
{
    const DateTime utc = ToUtc();
    int year, month, day;
    utc.Civil(year, month, day);
    return fmt::format(
        "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", year, month, day, utc.Hour(), utc.Minute(), utc.Second());
}

// Writes the date on the value's own clock without its offset; ParseCompactDate reads such text
// back as midnight at offset 0.
std::string DateTime::ToCompactDate() const
{
    int year, month, day;
    Civil(year, month, day);
    return fmt::format("{:04}{:02}{:02}", year, month, day);
}

std::string DateTime::ToMinuteText() const
{
    int year, month, day;
    Civil(year, month, day);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", year, month, day, Hour(), Minute());
}

std::string DateTime::ToHttpDate() const
{
    const DateTime utc = ToUtc();
    int year, month, day;
    utc.Civil(year, month, day);
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", DayNames[static_cast<int>(utc.Weekday())], day,
        MonthNames[month - 1], year, utc.Hour(), utc.Minute(), utc.Second());
}

// Accepts a date alone, which means midnight at offset 0, or a date with a time, whose seconds,
// fraction and zone are optional. For example, 2024/3/5 7:05 is read as 07:05 at offset 0.
std::optional<DateTime> DateTime::ParseIso(std::string_view text)
{
    Scanner scan(TrimAscii(text));
    int year, month, day;
    if (!scan.Digits(4, year) || !scan.TakeAny("-/") || !scan.ShortNumber(month) || !scan.TakeAny("-/")
        || !scan.ShortNumber(day))
        return std::nullopt;
    int64_t time = 0;
    int offset = 0;
    if (scan.TakeAny("T ")) {
        scan.SkipSpaces();
        int hour, minute, second = 0;
        if (!scan.ShortNumber(hour) || !scan.Take(':') || !scan.Digits(2, minute) || hour > 23 || minute > 59)
            return std::nullopt;
        int64_t fraction = 0;
        if (scan.Take(':')) {
            if (!scan.Digits(2, second) || second > 59)
                return std::nullopt;
            // A dot demands at least one digit after it.
            if (scan.Take('.') && !scan.Fraction(fraction))
                return std::nullopt;
        }
        time = hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond + fraction;
        scan.SkipSpaces();
        if (scan.Take('Z') || scan.Take('z')) {
            offset = 0;
        } else if (scan.Peek() == '+' || scan.Peek() == '-') {
            const int sign = scan.Peek() == '-' ? -1 : 1;
            scan.TakeAny("+-");
            int hours, minutes = 0;
            if (!scan.Digits(2, hours))
                return std::nullopt;
            // Three forms are taken: +05:30, +0530 and +05, the last meaning no minutes.
            if (scan.Take(':')) {
                if (!scan.Digits(2, minutes))
                    return std::nullopt;
            } else if (!scan.AtEnd() && !scan.Digits(2, minutes)) {
                return std::nullopt;
            }
            if (minutes > 59)
                return std::nullopt;
            // The sign applies to hours and minutes together, so -00:30 gives -30. Offsets beyond
            // 14 hours pass here and are refused by Make.
            offset = sign * (hours * 60 + minutes);
        }
    }
    if (!scan.AtEnd())
        return std::nullopt;
    // Make does the remaining checks, such as refusing 2023-02-29.
    return Make(year, month, day, time, offset);
}

std::optional<DateTime> DateTime::ParseCompactDate(std::string_view text)
{
    Scanner scan(TrimAscii(text));
    int year, month, day;
    if (!scan.Digits(4, year) || !scan.Digits(2, month) || !scan.Digits(2, day) || !scan.AtEnd())
        return std::nullopt;
    return Make(year, month, day, 0, 0);
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text)
{
    Scanner scan(TrimAscii(text));
    bool named = false;
    // Once a name has matched, the test short-circuits and nothing more is consumed. The weekday
    // is not compared with the date that follows.
    for (auto name : DayNames)
        named = named || scan.Word(name);
    int day, year, hour, minute, second;
    if (!named || !scan.Take(',') || !scan.Take(' ') || !scan.Digits(2, day) || !scan.Take(' '))
        return std::nullopt;
    int month = 0;
    for (int i = 0; i < 12 && month == 0; ++i)
        if (scan.Word(MonthNames[i]))
            month = i + 1;
    if (month == 0 || !scan.Take(' ') || !scan.Digits(4, year) || !scan.Take(' ') || !scan.Digits(2, hour)
        || !scan.Take(':') || !scan.Digits(2, minute) || !scan.Take(':') || !scan.Digits(2, second) || !scan.Take(' ')
        || !scan.Word("GMT") || !scan.AtEnd() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return Make(year, month, day, hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond, 0);
}

} // namespace Engine
