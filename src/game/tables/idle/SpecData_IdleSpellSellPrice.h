#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleSpellSellPrice; its field names are the JSON members of an override.
struct IdleSpellSellPriceData {
    FIELDS(IdleSpellSellPriceData)
};

/// Design table SpecData_IdleSpellSellPrice.
class SpecData_IdleSpellSellPrice final : public SpecTable<IdleSpellSellPriceData> {
    SPEC_DATA(SpecData_IdleSpellSellPrice)
};

} // namespace Morvane::Template
