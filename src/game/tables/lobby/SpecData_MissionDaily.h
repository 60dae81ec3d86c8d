#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_MissionDaily; its field names are the JSON members of an override.
struct MissionDailyData {
    FIELDS(MissionDailyData)
};

/// Design table SpecData_MissionDaily.
class SpecData_MissionDaily final : public SpecTable<MissionDailyData> {
    SPEC_DATA(SpecData_MissionDaily)
};

} // namespace Morvane::Template
