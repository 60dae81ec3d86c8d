#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventAttend; its field names are the JSON members of an override.
struct SpecialEventAttendData {
    FIELDS(SpecialEventAttendData)
};

/// Design table SpecData_SpecialEventAttend.
class SpecData_SpecialEventAttend final : public SpecTable<SpecialEventAttendData> {
    SPEC_DATA(SpecData_SpecialEventAttend)
};

} // namespace Morvane::Template
