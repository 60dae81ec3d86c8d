#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleGachaCost; its field names are the JSON members of an override.
struct IdleGachaCostData {
    FIELDS(IdleGachaCostData)
};

/// Design table SpecData_IdleGachaCost.
class SpecData_IdleGachaCost final : public SpecTable<IdleGachaCostData> {
    SPEC_DATA(SpecData_IdleGachaCost)
};

} // namespace Morvane::Template
