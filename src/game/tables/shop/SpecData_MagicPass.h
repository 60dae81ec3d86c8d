#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_MagicPass; its field names are the JSON members of an override.
struct MagicPassData {
    FIELDS(MagicPassData)
};

/// Design table SpecData_MagicPass.
class SpecData_MagicPass final : public SpecTable<MagicPassData> {
    SPEC_DATA(SpecData_MagicPass)
};

} // namespace Morvane::Template
