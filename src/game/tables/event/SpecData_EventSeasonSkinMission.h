#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventSeasonSkinMission; its field names are the JSON members of an override.
struct EventSeasonSkinMissionData {
    FIELDS(EventSeasonSkinMissionData)
};

/// Design table SpecData_EventSeasonSkinMission.
class SpecData_EventSeasonSkinMission final : public SpecTable<EventSeasonSkinMissionData> {
    SPEC_DATA(SpecData_EventSeasonSkinMission)
};

} // namespace Morvane::Template
