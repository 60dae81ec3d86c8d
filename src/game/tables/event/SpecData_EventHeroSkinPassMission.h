#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventHeroSkinPassMission; its field names are the JSON members of an override.
struct EventHeroSkinPassMissionData {
    FIELDS(EventHeroSkinPassMissionData)
};

/// Design table SpecData_EventHeroSkinPassMission.
class SpecData_EventHeroSkinPassMission final : public SpecTable<EventHeroSkinPassMissionData> {
    SPEC_DATA(SpecData_EventHeroSkinPassMission)
};

} // namespace Morvane::Template
