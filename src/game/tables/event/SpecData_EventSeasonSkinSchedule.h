#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventSeasonSkinSchedule; its field names are the JSON members of an override.
struct EventSeasonSkinScheduleData {
    FIELDS(EventSeasonSkinScheduleData)
};

/// Design table SpecData_EventSeasonSkinSchedule.
class SpecData_EventSeasonSkinSchedule final : public SpecTable<EventSeasonSkinScheduleData> {
    SPEC_DATA(SpecData_EventSeasonSkinSchedule)
};

} // namespace Morvane::Template
