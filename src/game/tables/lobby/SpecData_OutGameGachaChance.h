#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_OutGameGachaChance; its field names are the JSON members of an override.
struct OutGameGachaChanceData {
    FIELDS(OutGameGachaChanceData)
};

/// Design table SpecData_OutGameGachaChance.
class SpecData_OutGameGachaChance final : public SpecTable<OutGameGachaChanceData> {
    SPEC_DATA(SpecData_OutGameGachaChance)
};

} // namespace Morvane::Template
