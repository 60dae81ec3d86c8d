/*
 * Looks up currencies by wallet key or by type, with a season layer above the table's rows. A
 * lookup by type first follows _redirectByType to a currency index; the lookup by index then
 * prefers a copy in _overrideByIdx to the table row. SetSeasonOverride writes to both maps and
 * ClearSeasonOverride removes the entries again.
 */
#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/ECurrencyType.h"

#include <string>
#include <unordered_map>

namespace Morvane::Template {

/// One row of SpecData_CurrencyDef.
struct CurrencyDefData {
    FIELDS(CurrencyDefData, idx, CurrencyIdx, CurrencyType, IconSpriteKey, NameLocalKey, DescLocalKey)

    int idx = 0;
    int CurrencyIdx = 0; // the wallet's key
    ECurrencyType CurrencyType = ECurrencyType::None;
    std::string IconSpriteKey;
    std::string NameLocalKey;
    std::string DescLocalKey;
};

/// The currencies. A live-event season may point a currency type at its own currency and icon, in memory only.
class SpecData_CurrencyDef final : public SpecTable<CurrencyDefData> {
    SPEC_DATA(SpecData_CurrencyDef)

    SpecRow<CurrencyDefData> GetCurrencyData(int currencyIdx) const
    {
        if (const auto replaced = _overrideByIdx.find(currencyIdx); replaced != _overrideByIdx.end())
            return replaced->second;
        return _byCurrencyIdx.Get(datas, currencyIdx);
    }
    // The row found through a redirect may carry another CurrencyType than the one asked for.
    SpecRow<CurrencyDefData> GetCurrencyData(ECurrencyType type) const
    {
        if (const auto redirect = _redirectByType.find(type); redirect != _redirectByType.end())
            return GetCurrencyData(redirect->second);
        const SpecRow<CurrencyDefData> row = _byCurrencyType.Get(datas, type);
        if (!row)
            return {};
        // A type without a redirect can still lead to a currency whose icon is replaced; checking
        // here makes both lookups show the same icon.
        if (const auto replaced = _overrideByIdx.find(row->CurrencyIdx); replaced != _overrideByIdx.end())
            return replaced->second;
        return row;
    }
    // Gives the type written in the row and does not reverse redirects, so converting a type to an
    // index and back may end at a different type.
    ECurrencyType ConvertType(int currencyIdx) const
    {
        const SpecRow<CurrencyDefData> row = GetCurrencyData(currencyIdx);
        return row ? row->CurrencyType : ECurrencyType::None;
    }
    // Follows the redirect: a type pointed at currency 7 gives 7 until the override is cleared. 0
    // means no row was found.
    int ConvertType(ECurrencyType type) const
    {
        const SpecRow<CurrencyDefData> row = GetCurrencyData(type);
        return row ? row->CurrencyIdx : 0;
    }
    /// Points the type at the season's currency and shows it with the given icon; nothing when the index has no row.
    void SetSeasonOverride(ECurrencyType type, int currencyIdx, const std::string& iconSpriteKey);
    // Takes the index that was given to SetSeasonOverride; with another one, that currency keeps
    // its season icon. Erasing an absent key does nothing, so repeated calls have no further
    // effect.
    void ClearSeasonOverride(ECurrencyType type, int currencyIdx)
    {
        _redirectByType.erase(type);
        _overrideByIdx.erase(currencyIdx);
    }

private:
    mutable SpecDataIntIndex<CurrencyDefData> _byCurrencyIdx { [](const CurrencyDefData& row) {
        return row.CurrencyIdx;
    } };
    mutable SpecDataIndex<ECurrencyType, CurrencyDefData> _byCurrencyType { [](const CurrencyDefData& row) {
        return row.CurrencyType;
    } };
    // Has an entry only where the season's icon differs from the table's; a redirect alone adds
    // none.
    std::unordered_map<int, SpecRow<CurrencyDefData>> _overrideByIdx;
    std::unordered_map<ECurrencyType, int> _redirectByType;
};

} // namespace Morvane::Template
