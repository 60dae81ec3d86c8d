#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// How a package is offered.
enum class EProductPackageType : int32_t {
    None = 0,
    Shop = 1,
    Condition = 2,
    FirstPurchase = 3,
};
ENUM_NAMES(EProductPackageType, None, Shop, Condition, FirstPurchase)

/// The progress condition that offers a package.
enum class EPackageConditionType : int32_t {
    None = 0,
    Default = 1,
    HeroAcquired = 2,
    HeroUpgrade = 3,
    GoldSpend = 4,
    PurchaseChainRelic = 5,
    PurchaseChainNewbie = 6,
    PurchaseChainSpecialAbility = 7,
    PurchaseChainAbilityStandUpgrade = 8,
};
ENUM_NAMES(EPackageConditionType, None, Default, HeroAcquired, HeroUpgrade, GoldSpend, PurchaseChainRelic,
    PurchaseChainNewbie, PurchaseChainSpecialAbility, PurchaseChainAbilityStandUpgrade)

/// One package that presents a store product.
struct PackageData {
    FIELDS(PackageData, idx, ProductIdx, PackageType, IsRepeatPurchase, PackagePrefabKey, ConditionType, Order,
        ConditionValue)

    int idx = 0;
    int ProductIdx = 0;
    EProductPackageType PackageType = EProductPackageType::None;
    bool IsRepeatPurchase = false;
    std::string PackagePrefabKey; // template of the slot or offer popup
    EPackageConditionType ConditionType = EPackageConditionType::None;
    int Order = 0; // position in a purchase chain from 0; negative is no chain
    std::vector<int> ConditionValue; // the first entry is the threshold
};

/// The shop's and the progress offers' packages.
class SpecData_Package final : public SpecTable<PackageData> {
    SPEC_DATA(SpecData_Package)

    SpecRow<PackageData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<PackageData> GetByProductIdx(int productIdx) const { return _byProductIdx.Get(datas, productIdx); }
    /// A new list of the Condition packages of the condition, table order; scans each call.
    std::vector<SpecRow<PackageData>> GetByConditionType(EPackageConditionType type) const
    {
        return datas.Where([&](const PackageData& row) {
            return row.PackageType == EProductPackageType::Condition && row.ConditionType == type;
        });
    }

private:
    mutable SpecDataIntIndex<PackageData> _byIdx { [](const PackageData& row) { return row.idx; } };
    mutable SpecDataIntIndex<PackageData> _byProductIdx { [](const PackageData& row) { return row.ProductIdx; } };
};

} // namespace Morvane::Template
