#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventGachaPumpkinTowerPity; its field names are the JSON members of an override.
struct SpecialEventGachaPumpkinTowerPityData {
    FIELDS(SpecialEventGachaPumpkinTowerPityData)
};

/// Design table SpecData_SpecialEventGachaPumpkinTowerPity.
class SpecData_SpecialEventGachaPumpkinTowerPity final : public SpecTable<SpecialEventGachaPumpkinTowerPityData> {
    SPEC_DATA(SpecData_SpecialEventGachaPumpkinTowerPity)
};

} // namespace Morvane::Template
