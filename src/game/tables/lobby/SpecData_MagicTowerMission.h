#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_MagicTowerMission; its field names are the JSON members of an override.
struct MagicTowerMissionData {
    FIELDS(MagicTowerMissionData)
};

/// Design table SpecData_MagicTowerMission.
class SpecData_MagicTowerMission final : public SpecTable<MagicTowerMissionData> {
    SPEC_DATA(SpecData_MagicTowerMission)
};

} // namespace Morvane::Template
