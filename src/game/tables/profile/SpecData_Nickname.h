#pragma once

#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// One nickname of the players' name list.
struct NicknameData {
    FIELDS(NicknameData, Idx, Nickname)

    int Idx = 0;
    std::string Nickname;
};

/// A list of nicknames; read as a whole, with no lookup.
class SpecData_Nickname final : public SpecTable<NicknameData> {
    SPEC_DATA(SpecData_Nickname)
};

} // namespace Morvane::Template
