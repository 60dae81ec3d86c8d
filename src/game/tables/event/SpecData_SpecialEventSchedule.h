#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventSchedule; its field names are the JSON members of an override.
struct SpecialEventScheduleData {
    FIELDS(SpecialEventScheduleData)
};

/// Design table SpecData_SpecialEventSchedule.
class SpecData_SpecialEventSchedule final : public SpecTable<SpecialEventScheduleData> {
    SPEC_DATA(SpecData_SpecialEventSchedule)
};

} // namespace Morvane::Template
