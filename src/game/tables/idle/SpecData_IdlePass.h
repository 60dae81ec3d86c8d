#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdlePass; its field names are the JSON members of an override.
struct IdlePassData {
    FIELDS(IdlePassData)
};

/// Design table SpecData_IdlePass.
class SpecData_IdlePass final : public SpecTable<IdlePassData> {
    SPEC_DATA(SpecData_IdlePass)
};

} // namespace Morvane::Template
