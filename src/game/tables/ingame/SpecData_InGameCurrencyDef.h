/*
 * Holds the in-battle currencies and finds a row by its own number, by reward index or by currency
 * type. Each getter passes the table's rows to an index of its own, and that index reads its key
 * from a row through the small function given to it here. The three keys are separate number
 * spaces, so a value of one must not be passed to the getter of another.
 */
#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/ECurrencyType.h"

#include <string>

namespace Morvane::Template {

/// One row of SpecData_InGameCurrencyDef.
struct InGameCurrencyDefData {
    // Names the members once more, so one that is added or renamed has to change here too.
    FIELDS(InGameCurrencyDefData, idx, CurrencyIdx, CurrencyType, IconSpriteKey, NameLocalKey, DescLocalKey)

    int idx = 0;
    int CurrencyIdx = 0; // reward index
    ECurrencyType CurrencyType = ECurrencyType::None; // Coin, MagicStone or PvpBattlePoint
    std::string IconSpriteKey;
    std::string NameLocalKey;
    std::string DescLocalKey;
};

/// The in-battle currencies.
class SpecData_InGameCurrencyDef final : public SpecTable<InGameCurrencyDefData> {
    SPEC_DATA(SpecData_InGameCurrencyDef)

    SpecRow<InGameCurrencyDefData> GetInGameCurrencyDefData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<InGameCurrencyDefData> GetByCurrencyIdx(int currencyIdx) const
    {
        return _byCurrencyIdx.Get(datas, currencyIdx);
    }
    SpecRow<InGameCurrencyDefData> GetByCurrencyType(ECurrencyType type) const
    {
        return _byCurrencyType.Get(datas, type);
    }

private:
    // Mutable because the const getters work through it, and a lookup may change the index.
    mutable SpecDataIntIndex<InGameCurrencyDefData> _byIdx { [](const InGameCurrencyDefData& row) { return row.idx; } };
    mutable SpecDataIntIndex<InGameCurrencyDefData> _byCurrencyIdx { [](const InGameCurrencyDefData& row) {
        return row.CurrencyIdx;
    } };
    mutable SpecDataIndex<ECurrencyType, InGameCurrencyDefData> _byCurrencyType { [](const InGameCurrencyDefData& row) {
        return row.CurrencyType;
    } };
};

} // namespace Morvane::Template
