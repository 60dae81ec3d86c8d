#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleOfflineReward; its field names are the JSON members of an override.
struct IdleOfflineRewardData {
    FIELDS(IdleOfflineRewardData)
};

/// Design table SpecData_IdleOfflineReward.
class SpecData_IdleOfflineReward final : public SpecTable<IdleOfflineRewardData> {
    SPEC_DATA(SpecData_IdleOfflineReward)
};

} // namespace Morvane::Template
