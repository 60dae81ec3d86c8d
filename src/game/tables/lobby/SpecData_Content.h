#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_Content; its field names are the JSON members of an override.
struct ContentData {
    FIELDS(ContentData)
};

/// Design table SpecData_Content.
class SpecData_Content final : public SpecTable<ContentData> {
    SPEC_DATA(SpecData_Content)
};

} // namespace Morvane::Template
