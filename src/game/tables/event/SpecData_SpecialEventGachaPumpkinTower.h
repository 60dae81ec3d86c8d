#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventGachaPumpkinTower; its field names are the JSON members of an override.
struct SpecialEventGachaPumpkinTowerData {
    FIELDS(SpecialEventGachaPumpkinTowerData)
};

/// Design table SpecData_SpecialEventGachaPumpkinTower.
class SpecData_SpecialEventGachaPumpkinTower final : public SpecTable<SpecialEventGachaPumpkinTowerData> {
    SPEC_DATA(SpecData_SpecialEventGachaPumpkinTower)
};

} // namespace Morvane::Template
