#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleWaveReward; its field names are the JSON members of an override.
struct IdleWaveRewardData {
    FIELDS(IdleWaveRewardData)
};

/// Design table SpecData_IdleWaveReward.
class SpecData_IdleWaveReward final : public SpecTable<IdleWaveRewardData> {
    SPEC_DATA(SpecData_IdleWaveReward)
};

} // namespace Morvane::Template
