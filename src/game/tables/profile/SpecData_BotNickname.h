#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_BotNickname; its field names are the JSON members of an override.
struct BotNicknameData {
    FIELDS(BotNicknameData)
};

/// Design table SpecData_BotNickname.
class SpecData_BotNickname final : public SpecTable<BotNicknameData> {
    SPEC_DATA(SpecData_BotNickname)
};

} // namespace Morvane::Template
