#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventSeasonSkinGacha; its field names are the JSON members of an override.
struct EventSeasonSkinGachaData {
    FIELDS(EventSeasonSkinGachaData)
};

/// Design table SpecData_EventSeasonSkinGacha.
class SpecData_EventSeasonSkinGacha final : public SpecTable<EventSeasonSkinGachaData> {
    SPEC_DATA(SpecData_EventSeasonSkinGacha)
};

} // namespace Morvane::Template
