#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventTripleSeven; its field names are the JSON members of an override.
struct EventTripleSevenData {
    FIELDS(EventTripleSevenData)
};

/// Design table SpecData_EventTripleSeven.
class SpecData_EventTripleSeven final : public SpecTable<EventTripleSevenData> {
    SPEC_DATA(SpecData_EventTripleSeven)
};

} // namespace Morvane::Template
