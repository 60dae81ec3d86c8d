#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventNewbieSevenMission; its field names are the JSON members of an override.
struct EventNewbieSevenMissionData {
    FIELDS(EventNewbieSevenMissionData)
};

/// Design table SpecData_EventNewbieSevenMission.
class SpecData_EventNewbieSevenMission final : public SpecTable<EventNewbieSevenMissionData> {
    SPEC_DATA(SpecData_EventNewbieSevenMission)
};

} // namespace Morvane::Template
