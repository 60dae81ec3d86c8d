#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventGachaRoulette; its field names are the JSON members of an override.
struct SpecialEventGachaRouletteData {
    FIELDS(SpecialEventGachaRouletteData)
};

/// Design table SpecData_SpecialEventGachaRoulette.
class SpecData_SpecialEventGachaRoulette final : public SpecTable<SpecialEventGachaRouletteData> {
    SPEC_DATA(SpecData_SpecialEventGachaRoulette)
};

} // namespace Morvane::Template
