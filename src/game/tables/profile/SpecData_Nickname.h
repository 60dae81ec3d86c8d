#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_Nickname; its field names are the JSON members of an override.
struct NicknameData {
    FIELDS(NicknameData)
};

/// Design table SpecData_Nickname.
class SpecData_Nickname final : public SpecTable<NicknameData> {
    SPEC_DATA(SpecData_Nickname)
};

} // namespace Morvane::Template
