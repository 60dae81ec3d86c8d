#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The one settings record of SpecData_OutGameGachaCost.
struct OutGameGachaCostData {
    FIELDS(OutGameGachaCostData)
};

/// Settings table of the lobby gacha's prices: one record, no rows.
class SpecData_OutGameGachaCost final : public SpecSettingsTable<SpecData_OutGameGachaCost> {
    SPEC_DATA(SpecData_OutGameGachaCost)
    FIELDS(SpecData_OutGameGachaCost, _data)

private:
    OutGameGachaCostData _data;
};

} // namespace Morvane::Template
