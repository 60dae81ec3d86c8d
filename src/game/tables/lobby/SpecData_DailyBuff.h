#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_DailyBuff; its field names are the JSON members of an override.
struct DailyBuffData {
    FIELDS(DailyBuffData)
};

/// Design table SpecData_DailyBuff.
class SpecData_DailyBuff final : public SpecTable<DailyBuffData> {
    SPEC_DATA(SpecData_DailyBuff)
};

} // namespace Morvane::Template
