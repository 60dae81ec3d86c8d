#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventMissionReward; its field names are the JSON members of an override.
struct SpecialEventMissionRewardData {
    FIELDS(SpecialEventMissionRewardData)
};

/// Design table SpecData_SpecialEventMissionReward.
class SpecData_SpecialEventMissionReward final : public SpecTable<SpecialEventMissionRewardData> {
    SPEC_DATA(SpecData_SpecialEventMissionReward)
};

} // namespace Morvane::Template
