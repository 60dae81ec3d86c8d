#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// One row of SpecData_HeroPurchase.
struct HeroPurchaseData {
    FIELDS(HeroPurchaseData, Idx, HeroIdx, CurrencyIndex, Cost, HeroStoneConvertRate)

    int Idx = 0;
    int HeroIdx = 0;
    int CurrencyIndex = 0;
    int Cost = 0;
    int HeroStoneConvertRate = 0; // stones per duplicate; 0 or less selects the default
};

/// What buying a hero costs. Every hero can be bought: one without a row at the table's default price.
class SpecData_HeroPurchase final : public SpecTable<HeroPurchaseData> {
    SPEC_DATA(SpecData_HeroPurchase)

    FIELDS(SpecData_HeroPurchase, DefaultCurrencyIndex, DefaultCost, DefaultHeroStoneConvertRate)

    int DefaultCurrencyIndex = 90003;
    int DefaultCost = 3000;
    int DefaultHeroStoneConvertRate = 10;

    /// The hero's row, or a new row at the three defaults that is not added to the table.
    SpecRow<HeroPurchaseData> GetPurchaseData(int heroIdx) const
    {
        if (SpecRow<HeroPurchaseData> row = _byHeroIdx.Get(datas, heroIdx))
            return row;
        auto fallback = std::make_shared<HeroPurchaseData>();
        fallback->HeroIdx = heroIdx;
        fallback->CurrencyIndex = DefaultCurrencyIndex;
        fallback->Cost = DefaultCost;
        fallback->HeroStoneConvertRate = DefaultHeroStoneConvertRate;
        return SpecRow<HeroPurchaseData>(std::move(fallback));
    }
    int GetHeroStoneConvertRate(int heroIdx) const
    {
        const SpecRow<HeroPurchaseData> row = _byHeroIdx.Get(datas, heroIdx);
        return row && row->HeroStoneConvertRate > 0 ? row->HeroStoneConvertRate : DefaultHeroStoneConvertRate;
    }
    const Engine::TypeInfo* MemberType() const override { return &Engine::TypeOf<SpecData_HeroPurchase>(); }
    /// Also takes the three settings from an object override.
    void PopulateObject(std::string_view json) override
    {
        Engine::Json::Populate(json, *this);
        SpecTable::PopulateObject(json);
    }

private:
    mutable SpecDataIntIndex<HeroPurchaseData> _byHeroIdx { [](const HeroPurchaseData& row) { return row.HeroIdx; } };
};

} // namespace Morvane::Template
