#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_ChatFilter; its field names are the JSON members of an override.
struct ChatFilterData {
    FIELDS(ChatFilterData)
};

/// Design table SpecData_ChatFilter.
class SpecData_ChatFilter final : public SpecTable<ChatFilterData> {
    SPEC_DATA(SpecData_ChatFilter)
};

} // namespace Morvane::Template
