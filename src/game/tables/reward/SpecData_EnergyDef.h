#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EnergyDef.
struct EnergyDefData {
    FIELDS(EnergyDefData, RechargeSecond, MaxEnergy, EnergyCost, EnergyPurchaseCount, EnergyPurchaseAmount,
        EnergyPurchaseCurrency, EnergyPurchaseCost, IncreasePurchaseCost, EnergyAdsCount, EnergyAdsAmount,
        EnergyAdsRechargeSecond, EnergyMultiplyMax, EnergyMultiplyDailyLimit, EnergyBoostMaxEnergy)

    int RechargeSecond = 0;
    int MaxEnergy = 0;
    int EnergyCost = 0;
    int EnergyPurchaseCount = 0;
    int EnergyPurchaseAmount = 0;
    int EnergyPurchaseCurrency = 0;
    int EnergyPurchaseCost = 0;
    int IncreasePurchaseCost = 0;
    int EnergyAdsCount = 0;
    int EnergyAdsAmount = 0;
    int EnergyAdsRechargeSecond = 0;
    int EnergyMultiplyMax = 0;
    int EnergyMultiplyDailyLimit = 0;
    int EnergyBoostMaxEnergy = 0;
};

/// Energy settings; only the first row is used.
class SpecData_EnergyDef final : public SpecTable<EnergyDefData> {
    SPEC_DATA(SpecData_EnergyDef)

    /// The first row, or nothing for an empty table.
    SpecRow<EnergyDefData> Data() const { return datas.Handle(0); }
};

} // namespace Morvane::Template
