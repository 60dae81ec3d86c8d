#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One day of a special-event season's attendance calendar.
struct SpecialEventAttendData {
    FIELDS(SpecialEventAttendData, Idx, GroupIdx, Day, ItemIdx, Amount)

    int Idx = 0;
    int GroupIdx = 0;
    int Day = 0; // the n-th claim of the season takes day n
    int ItemIdx = 0;
    int Amount = 0;
};

/// The attendance calendars of the special event, one group a season.
class SpecData_SpecialEventAttend final : public SpecTable<SpecialEventAttendData> {
    SPEC_DATA(SpecData_SpecialEventAttend)

    /// The first row in table order with both; none without one.
    SpecRow<SpecialEventAttendData> GetData(int groupIdx, int day) const;
    /// The highest `Day` of the group; 0 when none is positive.
    int GetMaxDay(int groupIdx) const;
};

} // namespace Morvane::Template
