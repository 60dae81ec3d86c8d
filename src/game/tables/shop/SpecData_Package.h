#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_Package; its field names are the JSON members of an override.
struct PackageData {
    FIELDS(PackageData)
};

/// Design table SpecData_Package.
class SpecData_Package final : public SpecTable<PackageData> {
    SPEC_DATA(SpecData_Package)
};

} // namespace Morvane::Template
