#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventHeroSkinPassSchedule; its field names are the JSON members of an override.
struct EventHeroSkinPassScheduleData {
    FIELDS(EventHeroSkinPassScheduleData)
};

/// Design table SpecData_EventHeroSkinPassSchedule.
class SpecData_EventHeroSkinPassSchedule final : public SpecTable<EventHeroSkinPassScheduleData> {
    SPEC_DATA(SpecData_EventHeroSkinPassSchedule)
};

} // namespace Morvane::Template
