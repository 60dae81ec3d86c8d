#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleWaveReachReward; its field names are the JSON members of an override.
struct IdleWaveReachRewardData {
    FIELDS(IdleWaveReachRewardData)
};

/// Design table SpecData_IdleWaveReachReward.
class SpecData_IdleWaveReachReward final : public SpecTable<IdleWaveReachRewardData> {
    SPEC_DATA(SpecData_IdleWaveReachReward)
};

} // namespace Morvane::Template
