/*
 * Pins down a date-time value made of an instant, counted in ticks of 100 ns from year 1, and an
 * offset from UTC in minutes. The tests build values from parts, text or Unix milliseconds and
 * compare them as text or with ==. Equality looks at the instant alone, so where the offset
 * matters it is checked separately.
 */
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

namespace {

using Engine::DateTime;
using Engine::DayOfWeek;

// Parses text that the test expects to be valid. A failure is recorded without stopping the test,
// so a default value stands in rather than reading an empty optional.
DateTime Iso(std::string_view text)
{
    auto parsed = DateTime::ParseIso(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(DateTime());
}

TEST(DateTime, SentinelsSpanYearOneToYear9999)
{
    EXPECT_EQ(DateTime().UtcTicks(), 0);
    EXPECT_EQ(DateTime::MinValue().ToIsoText(), "0001-01-01T00:00:00.0000000+00:00");
    EXPECT_EQ(DateTime::MaxValue().ToIsoText(), "9999-12-31T23:59:59.9999999+00:00");
    EXPECT_EQ(DateTime::MinValue().Weekday(), DayOfWeek::Monday);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    // West of UTC the first instant's clock would read a time before year 1.
    EXPECT_THROW(DateTime::MinValue().ToOffset(-60), std::out_of_range);
    EXPECT_EQ(DateTime::MinValue().ToOffset(60).Hour(), 1);
    // 2026 is no leap year; parts that name no real day throw instead of rolling over into March.
    EXPECT_THROW(DateTime::FromParts(2026, 2, 29), std::out_of_range);
    // Fifteen hours is too large an offset here, just as the parser refuses "+15:00" below.
    EXPECT_THROW(DateTime::FromTicks(0, 15 * 60), std::out_of_range);
}

TEST(DateTime, IsoTextRoundTripsWithSevenDigitsAndOffset)
{
    const DateTime seoul = DateTime::FromParts(2026, 3, 2, 9, 15, 0, 0, 9 * 60).AddTicks(1234567);
    EXPECT_EQ(seoul.ToIsoText(), "2026-03-02T09:15:00.1234567+09:00");
    EXPECT_EQ(seoul.ToShortIsoText(), "2026-03-02T09:15:00.1234567+09:00");
    // == would accept a result that had lost its +09:00, so the round trip is checked with the
    // stricter comparison.
    EXPECT_TRUE(Iso(seoul.ToIsoText()).IsIdentical(seoul));
    // The short form drops trailing zeros of the fraction, so 500 ms becomes ".5"; -150 minutes is
    // written -02:30.
    EXPECT_EQ(DateTime::FromParts(2026, 3, 2, 9, 15, 0, 500, -150).ToShortIsoText(), "2026-03-02T09:15:00.5-02:30");
    // The "Z" and "GMT" forms convert to UTC, so 09:15 becomes 00:15, and they drop the fraction.
    // The minute text keeps the local clock.
    EXPECT_EQ(seoul.ToUtcSecondsText(), "2026-03-02T00:15:00Z");
    EXPECT_EQ(seoul.ToCompactDate(), "20260302");
    EXPECT_EQ(seoul.ToMinuteText(), "2026-03-02 09:15");
    EXPECT_EQ(seoul.ToHttpDate(), "Mon, 02 Mar 2026 00:15:00 GMT");
}

TEST(DateTime, LenientParseReadsZoneLessTextAsUtc)
{
    const DateTime utc = DateTime::FromParts(2026, 3, 2, 8, 0);
    struct Case {
        const char* text;
        DateTime expected;
        int offset;
    };
    // Each text names the same instant unless its expected value says otherwise: 17:00 at +09:00
    // is 08:00 UTC. An eighth fraction digit is cut off, not rounded: .12345678 gives 1234567
    // ticks.
    const Case cases[] = {
        { "2026-03-02 08:00", utc, 0 },
        { "2026-03-02T08:00:00", utc, 0 },
        { " 2026/03/02 08:00:00 ", utc, 0 },
        { "2026-03-02T08:00:00Z", utc, 0 },
        { "2026-03-02T17:00:00+09:00", utc, 540 },
        { "2026-03-02T17:00:00+0900", utc, 540 },
        { "2026-03-02T03:00:00.000-05", utc, -300 },
        { "2026-03-02", DateTime::FromParts(2026, 3, 2), 0 },
        { "2026-3-2 8:00", utc, 0 },
        { "2026-03-02T08:00:00.12345678Z", utc.AddTicks(1234567), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime parsed = Iso(c.text);
        EXPECT_EQ(parsed, c.expected);
        EXPECT_EQ(parsed.OffsetMinutes(), c.offset);
    }
    // Wrong dates, hour 24, trailing characters and year 0 give an empty result, not an exception.
    for (const char* bad : { "", "2026-02-30", "2026-03-02T24:00", "2026-03-02T08:00+15:00", "yesterday",
             "2026-03-02T08:00:00Zx", "0000-12-31" })
        EXPECT_FALSE(DateTime::ParseIso(bad).has_value()) << bad;

    EXPECT_EQ(DateTime::ParseCompactDate("20260302"), DateTime::FromParts(2026, 3, 2));
    EXPECT_FALSE(DateTime::ParseCompactDate("2026032").has_value());
    EXPECT_EQ(DateTime::ParseHttpDate("Mon, 02 Mar 2026 00:15:00 GMT"), DateTime::FromParts(2026, 3, 2, 0, 15));
    EXPECT_FALSE(DateTime::ParseHttpDate("Mon, 02 Mar 2026 00:15:00").has_value());
}

TEST(DateTime, CalendarKeysForDailyWeeklyAndMonthlyResets)
{
    // 08:00 at +09:00 is 23:00 UTC the day before.
    const DateTime local = Iso("2026-03-02T08:00:00+09:00");
    EXPECT_EQ(local.UtcDate(), DateTime::FromParts(2026, 3, 1));
    EXPECT_EQ(local.UtcDate().OffsetMinutes(), 0);
    // Date keeps the value's own offset and cuts its local clock to midnight, whereas UtcDate
    // first moves to UTC and so lands on 1 March.
    EXPECT_EQ(local.Date().ToIsoText(), "2026-03-02T00:00:00.0000000+09:00");

    const DateTime sunday = DateTime::FromParts(2026, 3, 8, 13, 30);
    EXPECT_EQ(sunday.Weekday(), DayOfWeek::Sunday);
    // Weeks begin on Monday, so Sunday goes back six days. The time of day is kept, unlike in
    // MonthStart, which returns midnight.
    EXPECT_EQ(sunday.WeekStart(), DateTime::FromParts(2026, 3, 2, 13, 30));
    EXPECT_EQ(DateTime::FromParts(2026, 3, 2, 5).WeekStart(), DateTime::FromParts(2026, 3, 2, 5));
    EXPECT_EQ(sunday.MonthStart(), DateTime::FromParts(2026, 3, 1));
    // 31 days of January plus 29 of February.
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29).DayOfYear(), 60);

    // A day the target month lacks becomes that month's last day: 31 January plus one month is 28
    // February, and the hour stays.
    EXPECT_EQ(DateTime::FromParts(2026, 1, 31, 10).AddMonths(1), DateTime::FromParts(2026, 2, 28, 10));
    EXPECT_EQ(DateTime::FromParts(2024, 1, 31).AddMonths(1), DateTime::FromParts(2024, 2, 29));
    EXPECT_EQ(DateTime::FromParts(2026, 3, 31).AddMonths(-13), DateTime::FromParts(2025, 2, 28));
    EXPECT_EQ(DateTime::FromParts(2025, 12, 31).AddMonths(1), DateTime::FromParts(2026, 1, 31));
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29).AddYears(1), DateTime::FromParts(2025, 2, 28));
}

TEST(DateTime, UnixMillisecondsAndSpans)
{
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime::FromParts(1970, 1, 1));
    const DateTime moment = DateTime::FromUnixMilliseconds(1772410500123);
    EXPECT_EQ(moment.ToIsoText(), "2026-03-02T00:15:00.1230000+00:00");
    EXPECT_EQ(moment.ToUnixMilliseconds(), 1772410500123);
    // One tick before 1970 rounds down to -1 ms; plain integer division would give 0 and merge it
    // with the epoch.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).AddTicks(-1).ToUnixMilliseconds(), -1);

    const DateTime later = moment.AddSeconds(1.5).ToOffset(9 * 60);
    // 1.5 s is 15,000,000 ticks; moving to another offset adds nothing to the difference.
    EXPECT_EQ(later - moment, Engine::Ticks(15'000'000));
    EXPECT_TRUE(later > moment);
    EXPECT_EQ(moment + std::chrono::seconds(90), moment.AddMinutes(1.5));
}

} // namespace
