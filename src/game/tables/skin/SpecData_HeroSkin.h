#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataIntListIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// Hero skin grades.
enum class EHeroSkinGrade : int32_t { None = 0, Rare = 1, Epic = 2, Legendary = 3, Mythic = 4 };
ENUM_NAMES(EHeroSkinGrade, None, Rare, Epic, Legendary, Mythic)

/// One row of SpecData_HeroSkin.
struct HeroSkinData {
    FIELDS(HeroSkinData, Idx, HeroSkinIdx, HeroIdx, SkinGrade, OwnedStatType, OwnedValue, OwnedDescLocalKey,
        NameLocalKey, DescLocalKey, SkinIconSpriteKey, SkinPreviewSpriteKey, IsShow, PurchaseCurrencyIdx,
        PurchaseCurrencyAmount)

    int Idx = 0;
    int HeroSkinIdx = 0; // table key and reward index
    int HeroIdx = 0; // base hero
    EHeroSkinGrade SkinGrade = EHeroSkinGrade::None;
    std::vector<EStatType> OwnedStatType;
    std::vector<float> OwnedValue; // consumed stat by stat, by each stat's parameter count
    std::vector<std::string> OwnedDescLocalKey;
    std::string NameLocalKey;
    std::string DescLocalKey;
    std::string SkinIconSpriteKey;
    std::string SkinPreviewSpriteKey;
    bool IsShow = false;
    int PurchaseCurrencyIdx = 0;
    int PurchaseCurrencyAmount = 0; // below 1: not for sale
};

/// Hero skins.
class SpecData_HeroSkin final : public SpecTable<HeroSkinData> {
    SPEC_DATA(SpecData_HeroSkin)

    SpecRow<HeroSkinData> Get(int heroSkinIdx) const { return _bySkinIdx.Get(datas, heroSkinIdx); }
    /// The hero's skins, table order; the same empty list for a hero without skins.
    const std::vector<SpecRow<HeroSkinData>>& GetByHeroIdx(int heroIdx) const { return _byHeroIdx.Get(datas, heroIdx); }

private:
    mutable SpecDataIntIndex<HeroSkinData> _bySkinIdx { [](const HeroSkinData& row) { return row.HeroSkinIdx; } };
    mutable SpecDataIntListIndex<HeroSkinData> _byHeroIdx { [](const HeroSkinData& row) { return row.HeroIdx; } };
};

} // namespace Morvane::Template
