#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleRelic; its field names are the JSON members of an override.
struct IdleRelicData {
    FIELDS(IdleRelicData)
};

/// Design table SpecData_IdleRelic.
class SpecData_IdleRelic final : public SpecTable<IdleRelicData> {
    SPEC_DATA(SpecData_IdleRelic)
};

} // namespace Morvane::Template
