#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_OutGamePlayerLevel; its field names are the JSON members of an override.
struct OutGamePlayerLevelData {
    FIELDS(OutGamePlayerLevelData)
};

/// Design table SpecData_OutGamePlayerLevel.
class SpecData_OutGamePlayerLevel final : public SpecTable<OutGamePlayerLevelData> {
    SPEC_DATA(SpecData_OutGamePlayerLevel)
};

} // namespace Morvane::Template
