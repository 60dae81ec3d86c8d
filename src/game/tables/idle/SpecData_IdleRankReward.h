#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleRankReward; its field names are the JSON members of an override.
struct IdleRankRewardData {
    FIELDS(IdleRankRewardData)
};

/// Design table SpecData_IdleRankReward.
class SpecData_IdleRankReward final : public SpecTable<IdleRankRewardData> {
    SPEC_DATA(SpecData_IdleRankReward)
};

} // namespace Morvane::Template
