#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The reward of one attendance day.
struct AttendanceCheckData {
    FIELDS(AttendanceCheckData, Day, ItemIdx, Amount)

    int Day = 0;
    int ItemIdx = 0;
    int Amount = 0;
};

/// The login attendance calendar.
class SpecData_AttendanceCheck final : public SpecTable<AttendanceCheckData> {
    SPEC_DATA(SpecData_AttendanceCheck)

    SpecRow<AttendanceCheckData> GetData(int day) const { return _byDay.Get(datas, day); }
    /// The number of rows, not the highest day.
    int GetTotalDays() const { return static_cast<int>(datas.size()); }

private:
    mutable SpecDataIntIndex<AttendanceCheckData> _byDay { [](const AttendanceCheckData& row) { return row.Day; } };
};

} // namespace Morvane::Template
