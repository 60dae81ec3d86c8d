#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleUpgrade; its field names are the JSON members of an override.
struct IdleUpgradeData {
    FIELDS(IdleUpgradeData)
};

/// Design table SpecData_IdleUpgrade.
class SpecData_IdleUpgrade final : public SpecTable<IdleUpgradeData> {
    SPEC_DATA(SpecData_IdleUpgrade)
};

} // namespace Morvane::Template
