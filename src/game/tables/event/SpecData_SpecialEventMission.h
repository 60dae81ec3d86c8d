#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventMission; its field names are the JSON members of an override.
struct SpecialEventMissionData {
    FIELDS(SpecialEventMissionData)
};

/// Design table SpecData_SpecialEventMission.
class SpecData_SpecialEventMission final : public SpecTable<SpecialEventMissionData> {
    SPEC_DATA(SpecData_SpecialEventMission)
};

} // namespace Morvane::Template
