#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleCard; its field names are the JSON members of an override.
struct IdleCardData {
    FIELDS(IdleCardData)
};

/// Design table SpecData_IdleCard.
class SpecData_IdleCard final : public SpecTable<IdleCardData> {
    SPEC_DATA(SpecData_IdleCard)
};

} // namespace Morvane::Template
