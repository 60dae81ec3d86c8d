#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventSeasonSkinPity; its field names are the JSON members of an override.
struct EventSeasonSkinPityData {
    FIELDS(EventSeasonSkinPityData)
};

/// Design table SpecData_EventSeasonSkinPity.
class SpecData_EventSeasonSkinPity final : public SpecTable<EventSeasonSkinPityData> {
    SPEC_DATA(SpecData_EventSeasonSkinPity)
};

} // namespace Morvane::Template
