#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_Emoticon; its field names are the JSON members of an override.
struct EmoticonData {
    FIELDS(EmoticonData)
};

/// Design table SpecData_Emoticon.
class SpecData_Emoticon final : public SpecTable<EmoticonData> {
    SPEC_DATA(SpecData_Emoticon)
};

} // namespace Morvane::Template
