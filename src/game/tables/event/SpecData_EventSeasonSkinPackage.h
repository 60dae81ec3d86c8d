#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventSeasonSkinPackage; its field names are the JSON members of an override.
struct EventSeasonSkinPackageData {
    FIELDS(EventSeasonSkinPackageData)
};

/// Design table SpecData_EventSeasonSkinPackage.
class SpecData_EventSeasonSkinPackage final : public SpecTable<EventSeasonSkinPackageData> {
    SPEC_DATA(SpecData_EventSeasonSkinPackage)
};

} // namespace Morvane::Template
