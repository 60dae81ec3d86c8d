#pragma once

#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// One word that in-battle chat masks.
struct ChatFilterData {
    FIELDS(ChatFilterData, idx, Word)

    int idx = 0;
    std::string Word;
};

/// The masked words; the battle's chat builds its filter from all rows once, with no lookup.
class SpecData_ChatFilter final : public SpecTable<ChatFilterData> {
    SPEC_DATA(SpecData_ChatFilter)
};

} // namespace Morvane::Template
