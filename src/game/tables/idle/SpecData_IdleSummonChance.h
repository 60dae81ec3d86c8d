#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleSummonChance; its field names are the JSON members of an override.
struct IdleSummonChanceData {
    FIELDS(IdleSummonChanceData)
};

/// Design table SpecData_IdleSummonChance.
class SpecData_IdleSummonChance final : public SpecTable<IdleSummonChanceData> {
    SPEC_DATA(SpecData_IdleSummonChance)
};

} // namespace Morvane::Template
