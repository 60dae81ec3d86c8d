/*
 * Answers when a date's day ends and which date next falls on a given day of the week or month.
 * The class adds no fields: the countdown rests on SecondsOfDay, the day searches on NextDayWith.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "game/core/patterns/BaseSingleton.h"

#include <cstdint>

namespace Morvane::Template {

int32_t SecondsOfDay(const Engine::DateTime& date);
Engine::DateTime NextDayWith(const Engine::DateTime& date, int32_t day, bool ofMonth);

/// Countdowns to midnight on the date's own clock.
class DailyTimeController final : public BaseSingleton<DailyTimeController> {
public:
    static constexpr int32_t StandardHoursToReset = 86400;
    static constexpr int32_t TwentyFourHours = 86400;

    int32_t GetRemainTimeBeforeToReset(const Engine::DateTime& date) const
    {
        // With 64800 seconds gone, 21600 remain; with none gone the result is a full 86400, not 0.
        return StandardHoursToReset - SecondsOfDay(date);
    }
    Engine::DateTime GetEndTimeOf(const Engine::DateTime& standardDate) const
    {
        return standardDate.AddSeconds(GetRemainTimeBeforeToReset(standardDate));
    }
    Engine::DateTime GetNextWeekDay(const Engine::DateTime& date, int32_t day) const
    {
        return NextDayWith(date, day, false);
    }
    Engine::DateTime GetNextMonthDay(const Engine::DateTime& date, int32_t day) const
    {
        return NextDayWith(date, day, true);
    }
};

} // namespace Morvane::Template
