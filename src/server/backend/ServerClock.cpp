/*
 * Keeps the backend's adjustable time and converts it to and from text. NowMs adds an offset to a
 * base, which is the held time if there is one and the system clock otherwise; Set, Advance and
 * Hold change only those two atomics. The text functions work purely on their arguments, in UTC.
 */
#include "server/backend/ServerClock.h"

#include <chrono>
#include <cstdio>
#include <fmt/format.h>

namespace Backend {

namespace {

struct CivilTime {
    int year, month, day, hour, minute, second, millisecond, weekday;
};

CivilTime ToCivil(std::int64_t unixMs)
{
    using namespace std::chrono;
    const sys_time<milliseconds> time { milliseconds(unixMs) };
    // Rounds down, so times before 1970 work too: -1 ms is 23:59:59.999 on 1969-12-31.
    const auto day = floor<days>(time);
    const year_month_day date { day };
    const hh_mm_ss clock { time - day };
    return { int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), int(clock.hours().count()),
        int(clock.minutes().count()), int(clock.seconds().count()), int(clock.subseconds().count()),
        int(weekday(day).c_encoding()) };
}

} // namespace

std::int64_t ServerClock::NowMs() const
{
    using namespace std::chrono;
    const std::int64_t held = _heldMs.load();
    const std::int64_t base
        = held != NotHeld ? held : duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return base + _offsetMs.load();
}

void ServerClock::Hold(std::optional<std::int64_t> unixMs)
{
    // NotHeld, the smallest 64-bit value, marks that no time is held. The offset is left alone and
    // still applies.
    _heldMs = unixMs.value_or(NotHeld);
}

void ServerClock::Set(std::int64_t unixMs)
{
    // Cleared first so that NowMs below returns the bare base. With the base at 1000, Set(5000)
    // leaves an offset of 4000, and the clock runs on from there unless held.
    _offsetMs = 0;
    _offsetMs = unixMs - NowMs();
}

void ServerClock::Advance(std::int64_t milliseconds)
{
    _offsetMs += milliseconds;
}

std::string ServerClock::ToIso(std::int64_t unixMs)
{
    const auto c = ToCivil(unixMs);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", c.year, c.month, c.day, c.hour, c.minute, c.second,
        c.millisecond);
}

std::string ServerClock::ToHttpDate(std::int64_t unixMs)
{
    // Fixed English names, as the header demands, whatever the locale. Weekdays start at Sunday to
    // fit c_encoding; months count from 1, hence the - 1 below.
    static constexpr const char* weekdays[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static constexpr const char* months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const auto c = ToCivil(unixMs);
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", weekdays[c.weekday], c.day, months[c.month - 1],
        c.year, c.hour, c.minute, c.second);
}

std::optional<std::int64_t> ServerClock::ParseIso(std::string_view text)
{
    using namespace std::chrono;
    const std::string copy(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, consumed = 0;
    // %n stores how many characters were read. Asking for 10 refuses short forms such as
    // "2026-1-5", and makes the cut at position 10 below valid.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) != 3 || consumed != 10)
        return std::nullopt;
    std::string_view rest = text.substr(10);
    std::int64_t fractionMs = 0;
    std::int64_t offsetMinutes = 0;
    if (!rest.empty()) {
        if (rest[0] != 'T' && rest[0] != ' ')
            return std::nullopt;
        const std::string time(rest.substr(1));
        if (std::sscanf(time.c_str(), "%2d:%2d:%2d%n", &h, &mi, &s, &consumed) != 3 || consumed != 8)
            return std::nullopt;
        // Skips the separator and the 8 characters of the time.
        rest = rest.substr(9);
        if (!rest.empty() && rest[0] == '.') {
            std::size_t digits = 1;
            // Digits after the third add nothing, because the scale has dropped to 0: ".0375"
            // gives 37 ms.
            std::int64_t scale = 100;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
                fractionMs += (rest[digits] - '0') * scale;
                scale /= 10;
                ++digits;
            }
            rest = rest.substr(digits);
        }
        if (rest == "Z")
            rest = {};
        else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
            int oh = 0, om = 0;
            const std::string offset(rest.substr(1));
            if (std::sscanf(offset.c_str(), "%2d:%2d", &oh, &om) != 2)
                return std::nullopt;
            // Subtracted at the end, because the text holds local time: 10:00 at +02:00 is 08:00
            // UTC.
            offsetMinutes = (rest[0] == '+' ? 1 : -1) * (oh * 60 + om);
            rest = {};
        }
        // Anything left unread makes the whole text invalid.
        if (!rest.empty())
            return std::nullopt;
    }
    const year_month_day date { year(y), month(unsigned(mo)), day(unsigned(d)) };
    // Refuses days the calendar lacks, such as 30 February. Second 60 is let through for leap
    // seconds and counts as the start of the next minute.
    if (!date.ok() || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    const auto midnight = sys_days(date).time_since_epoch();
    return duration_cast<milliseconds>(midnight).count() + ((h * 60 + mi) * 60 + s) * 1000LL + fractionMs
        - offsetMinutes * 60'000;
}

} // namespace Backend
