#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventPass; its field names are the JSON members of an override.
struct SpecialEventPassData {
    FIELDS(SpecialEventPassData)
};

/// Design table SpecData_SpecialEventPass.
class SpecData_SpecialEventPass final : public SpecTable<SpecialEventPassData> {
    SPEC_DATA(SpecData_SpecialEventPass)
};

} // namespace Morvane::Template
