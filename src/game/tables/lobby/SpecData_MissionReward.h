#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_MissionReward; its field names are the JSON members of an override.
struct MissionRewardData {
    FIELDS(MissionRewardData)
};

/// Design table SpecData_MissionReward.
class SpecData_MissionReward final : public SpecTable<MissionRewardData> {
    SPEC_DATA(SpecData_MissionReward)
};

} // namespace Morvane::Template
