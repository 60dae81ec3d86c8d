#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventMinigamePumpkinBreaker; its field names are the JSON members of an override.
struct SpecialEventMinigamePumpkinBreakerData {
    FIELDS(SpecialEventMinigamePumpkinBreakerData)
};

/// Design table SpecData_SpecialEventMinigamePumpkinBreaker.
class SpecData_SpecialEventMinigamePumpkinBreaker final : public SpecTable<SpecialEventMinigamePumpkinBreakerData> {
    SPEC_DATA(SpecData_SpecialEventMinigamePumpkinBreaker)
};

} // namespace Morvane::Template
