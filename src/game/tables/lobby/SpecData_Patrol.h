#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_Patrol; its field names are the JSON members of an override.
struct PatrolData {
    FIELDS(PatrolData)
};

/// Design table SpecData_Patrol.
class SpecData_Patrol final : public SpecTable<PatrolData> {
    SPEC_DATA(SpecData_Patrol)
};

} // namespace Morvane::Template
