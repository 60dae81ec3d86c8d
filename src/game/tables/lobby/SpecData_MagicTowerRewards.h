#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_MagicTowerRewards; its field names are the JSON members of an override.
struct MagicTowerRewardsData {
    FIELDS(MagicTowerRewardsData)
};

/// Design table SpecData_MagicTowerRewards.
class SpecData_MagicTowerRewards final : public SpecTable<MagicTowerRewardsData> {
    SPEC_DATA(SpecData_MagicTowerRewards)
};

} // namespace Morvane::Template
