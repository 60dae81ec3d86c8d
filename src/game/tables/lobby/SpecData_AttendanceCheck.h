#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_AttendanceCheck; its field names are the JSON members of an override.
struct AttendanceCheckData {
    FIELDS(AttendanceCheckData)
};

/// Design table SpecData_AttendanceCheck.
class SpecData_AttendanceCheck final : public SpecTable<AttendanceCheckData> {
    SPEC_DATA(SpecData_AttendanceCheck)
};

} // namespace Morvane::Template
