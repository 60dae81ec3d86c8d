/*
 * Checks the date, text, chance and array helpers against values worked out by hand. Dates are
 * built with an explicit UTC offset, because the calendar comparisons must follow the UTC day and
 * not the day written in local time. The reset helpers are tried just before, at and after their
 * boundary, where a countdown must jump to a full day instead of giving zero. Two reset rules
 * appear side by side: one at 21:00 UTC and one at midnight UTC.
 */
#include "game/core/util/UtilExtensions.h"

#include "game/core/util/DailyTimeController.h"

#include <gtest/gtest.h>
#include <vector>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

// The clock time given is local to the offset: At(2026, 3, 2, 1, 0, 9) is 1 March 16:00 in UTC.
// The offset is passed on in minutes.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int offsetHours = 0)
{
    return DateTime::FromParts(year, month, day, hour, minute, 0, 0, offsetHours * 60);
}

TEST(UtilExtensionsTest, CalendarComparisonsGoByTheUtcCalendar)
{
    struct Case {
        const char* name;
        DateTime current;
        DateTime target;
        bool past;
        bool different;
        bool pastWeek;
        bool pastMonth;
    };
    // In the second row, 2 March 01:00 at +9 is 1 March 16:00 UTC and 1 March 20:00 at -3 is 1
    // March 23:00 UTC: one day, although the local dates differ. The third row is the reverse: one
    // local date, but 4 March 01:00 and 3 March 23:00 in UTC. Weeks begin on Monday, so Sunday 1
    // March and Monday 2 March fall in different weeks.
    const std::vector<Case> cases {
        { "next UTC day", At(2026, 3, 4), At(2026, 3, 3, 23, 59), true, true, false, false },
        { "same UTC day, local days apart", At(2026, 3, 2, 1, 0, 9), At(2026, 3, 1, 20, 0, -3), false, false, false,
            false },
        { "23:00 UTC then 01:00 UTC seen at +09:00", At(2026, 3, 4, 10, 0, 9), At(2026, 3, 4, 8, 0, 9), true, true,
            false, false },
        { "target later", At(2026, 3, 1), At(2026, 3, 2), false, true, false, false },
        { "Sunday then Monday", At(2026, 3, 2), At(2026, 3, 1), true, true, true, false },
        { "Monday then Sunday of its week", At(2026, 3, 8), At(2026, 3, 2), true, true, false, false },
        { "31 December then 1 January", At(2027, 1, 1), At(2026, 12, 31), true, true, false, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilExtensions::IsPast(c.current, c.target), c.past) << c.name;
        EXPECT_EQ(UtilExtensions::IsDifferentDate(c.current, c.target), c.different) << c.name;
        EXPECT_EQ(UtilExtensions::IsPastWeek(c.current, c.target), c.pastWeek) << c.name;
        EXPECT_EQ(UtilExtensions::IsPastMonth(c.current, c.target), c.pastMonth) << c.name;
    }
    // 09:00 at +9 is midnight UTC, the same instant as the current time; something expires only
    // after its target, not at it.
    EXPECT_FALSE(UtilExtensions::IsExpired(At(2026, 3, 2), At(2026, 3, 2, 9, 0, 9)));
    EXPECT_TRUE(UtilExtensions::IsExpired(At(2026, 3, 2, 0, 1), At(2026, 3, 2)));
    // Sunday belongs to the week begun six days earlier, and the time of day is kept. A Monday is
    // its own week start.
    EXPECT_EQ(UtilExtensions::GetWeekStartDate(At(2026, 3, 8, 5)), At(2026, 3, 2, 5));
    EXPECT_EQ(UtilExtensions::GetWeekStartDate(At(2026, 3, 2, 5)), At(2026, 3, 2, 5));
}

TEST(UtilExtensionsTest, TextsAndSmallHelpers)
{
    const DateTime time = At(2026, 3, 2, 9, 15, 9);
    EXPECT_EQ(UtilExtensions::DateTimeOffsetToString(time), "2026-03-02T09:15:00.0000000+09:00");
    EXPECT_TRUE(UtilExtensions::StringToDateTimeOffset("2026-03-02T09:15:00.0000000+09:00").IsIdentical(time));
    // Unreadable text does not throw; it gives a date with a present-day year, not the year 1.
    EXPECT_GT(UtilExtensions::StringToDateTimeOffset("not a date").Year(), 2000);

    EXPECT_EQ(UtilExtensions::GetDistance({ 0, 0 }, { 3, 4 }), 5.0f);
    // The magnitude is the squared length, 9 + 16 = 25, with no root taken.
    EXPECT_EQ(UtilExtensions::GetMagnitude({ 0, 0 }, { 3, 4 }), 25.0f);
    // The two ends are used because their outcome does not hang on the random draw.
    EXPECT_FALSE(UtilExtensions::IsChanceSuccess(-0.1f));
    EXPECT_TRUE(UtilExtensions::IsChanceSuccess(1.0f));
    const float values[] = { 1.5f, 2.0f };
    EXPECT_EQ(UtilExtensions::FormatWith("{0} / {1}", values), "1.5 / 2");
    EXPECT_THROW(UtilExtensions::FormatWith("", values), std::invalid_argument);

    const int32_t array[] = { 3, 5 };
    EXPECT_TRUE(UtilExtensions::ContainsInArray(array, 5));
    EXPECT_FALSE(UtilExtensions::ContainsInArray({}, 5));
    const glm::ivec2 offsets[] = { { -2, 0 }, { 1, 3 } };
    // The size is the highest coordinate plus one on each axis: 1 + 1 = 2 and 3 + 1 = 4. The -2
    // does not widen it.
    EXPECT_EQ(UtilExtensions::GetOffsetSize(offsets), glm::ivec2(2, 4));
    EXPECT_EQ(UtilExtensions::GetOffsetSize({}), glm::ivec2(0, 0));
}

TEST(UtilExtensionsTest, ResetCountdownsAndDaySearches)
{
    using Util::DateTimeUtil;
    EXPECT_EQ(DateTimeUtil::GetRemainTimeUntilReset(DateTime::FromParts(2026, 3, 2, 20, 59, 59)), 1);
    // At the reset itself the countdown is a whole day, not zero. From midnight it is 21 * 3600 =
    // 75600.
    EXPECT_EQ(DateTimeUtil::GetRemainTimeUntilReset(At(2026, 3, 2, 21)), 86400);
    EXPECT_EQ(DateTimeUtil::GetRemainTimeUntilReset(At(2026, 3, 2)), 75600);
    EXPECT_EQ(DateTimeUtil::GetEndTime(At(2026, 3, 2, 22)), At(2026, 3, 3, 21));

    // From a 30-day month to the next month that has a 31st.
    EXPECT_EQ(DateTimeUtil::GetNextMonthDay(At(2026, 4, 10), 31), At(2026, 5, 31));
    // Weekdays count from Sunday as 0, so Monday 2 March leads to Sunday 8 March. A date already
    // on the wanted weekday is returned unchanged, as the next line shows.
    EXPECT_EQ(DateTimeUtil::GetNextWeekDay(At(2026, 3, 2), 0), At(2026, 3, 8));
    EXPECT_EQ(DateTimeUtil::GetNextWeekDay(At(2026, 3, 2), 1), At(2026, 3, 2));
    EXPECT_THROW(DateTimeUtil::GetNextMonthDay(At(2026, 3, 2), 32), std::invalid_argument);

    // These timestamps count seconds from 1 January of year 1, not from 1970, so one day in is
    // 86400.
    EXPECT_EQ(DateTimeUtil::ToTimestamp(At(1, 1, 2)), 86400);
    EXPECT_EQ(DateTimeUtil::ToDateTime(86400), At(1, 1, 2));
    EXPECT_EQ(DateTimeUtil::ToUniversalIso8601(At(2026, 3, 2, 9, 15, 9)), "2026-03-02T00:15:00Z");

    const DailyTimeController controller;
    // This controller resets at midnight UTC, so 23:00 leaves one hour, where the 21:00 rule above
    // would leave 22.
    EXPECT_EQ(controller.GetRemainTimeBeforeToReset(At(2026, 3, 2, 23)), 3600);
    EXPECT_EQ(controller.GetEndTimeOf(At(2026, 3, 2, 23)), At(2026, 3, 3));
}

} // namespace
} // namespace Morvane::Template
