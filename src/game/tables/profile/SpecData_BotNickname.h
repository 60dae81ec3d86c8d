#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// One name shown for a bot player.
struct BotNicknameData {
    FIELDS(BotNicknameData, Idx, Nickname)

    int Idx = 0;
    std::string Nickname;
};

/// The names of bot players.
class SpecData_BotNickname final : public SpecTable<BotNicknameData> {
    SPEC_DATA(SpecData_BotNickname)

    SpecRow<BotNicknameData> GetData(int idx) const { return _byIdx.Get(datas, idx); }

private:
    mutable SpecDataIntIndex<BotNicknameData> _byIdx { [](const BotNicknameData& row) { return row.Idx; } };
};

} // namespace Morvane::Template
