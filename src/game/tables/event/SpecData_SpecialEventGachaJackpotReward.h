#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventGachaJackpotReward; its field names are the JSON members of an override.
struct SpecialEventGachaJackpotRewardData {
    FIELDS(SpecialEventGachaJackpotRewardData)
};

/// Design table SpecData_SpecialEventGachaJackpotReward.
class SpecData_SpecialEventGachaJackpotReward final : public SpecTable<SpecialEventGachaJackpotRewardData> {
    SPEC_DATA(SpecData_SpecialEventGachaJackpotReward)
};

} // namespace Morvane::Template
