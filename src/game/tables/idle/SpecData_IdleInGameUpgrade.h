#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleInGameUpgrade; its field names are the JSON members of an override.
struct IdleInGameUpgradeData {
    FIELDS(IdleInGameUpgradeData)
};

/// Design table SpecData_IdleInGameUpgrade.
class SpecData_IdleInGameUpgrade final : public SpecTable<IdleInGameUpgradeData> {
    SPEC_DATA(SpecData_IdleInGameUpgrade)
};

} // namespace Morvane::Template
