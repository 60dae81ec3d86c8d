#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventNewbieSevenMissionReward; its field names are the JSON members of an override.
struct EventNewbieSevenMissionRewardData {
    FIELDS(EventNewbieSevenMissionRewardData)
};

/// Design table SpecData_EventNewbieSevenMissionReward.
class SpecData_EventNewbieSevenMissionReward final : public SpecTable<EventNewbieSevenMissionRewardData> {
    SPEC_DATA(SpecData_EventNewbieSevenMissionReward)
};

} // namespace Morvane::Template
