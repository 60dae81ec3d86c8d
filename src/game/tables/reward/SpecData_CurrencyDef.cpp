/*
 * Lays a season's currency and icon over the table without changing its rows.
 */
#include "game/tables/reward/SpecData_CurrencyDef.h"

namespace Morvane::Template {

void SpecData_CurrencyDef::SetSeasonOverride(ECurrencyType type, int currencyIdx, const std::string& iconSpriteKey)
{
    // Reads the table's own row, not an earlier override, so the icon comparison and the copy
    // below start from the original.
    const SpecRow<CurrencyDefData> own = _byCurrencyIdx.Get(datas, currencyIdx);
    if (!own)
        return;
    _redirectByType[type] = currencyIdx;
    // The table's icon will do, so an older copy is dropped; the redirect stays.
    if (iconSpriteKey.empty() || iconSpriteKey == own->IconSpriteKey) {
        _overrideByIdx.erase(currencyIdx);
        return;
    }
    if (const auto replaced = _overrideByIdx.find(currencyIdx);
        replaced != _overrideByIdx.end() && replaced->second->IconSpriteKey == iconSpriteKey)
        return;
    // A fresh copy leaves both the table row and any earlier copy unchanged.
    auto copy = std::make_shared<CurrencyDefData>(*own);
    copy->IconSpriteKey = iconSpriteKey;
    _overrideByIdx[currencyIdx] = SpecRow<CurrencyDefData>(std::move(copy));
}

REGISTER_SPEC_DATA(SpecData_CurrencyDef);

} // namespace Morvane::Template
