#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventPackage; its field names are the JSON members of an override.
struct SpecialEventPackageData {
    FIELDS(SpecialEventPackageData)
};

/// Design table SpecData_SpecialEventPackage.
class SpecData_SpecialEventPackage final : public SpecTable<SpecialEventPackageData> {
    SPEC_DATA(SpecData_SpecialEventPackage)
};

} // namespace Morvane::Template
