#pragma once

#include "engine/reflect/Reflect.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One product of an exchange shop as the shared exchange screen sees it: the event shops' rows carry these fields
/// under these names and derive from it; the others convert to it.
struct IExchangeShopData {
    FIELDS(IExchangeShopData, Idx, GroupIdx, CategoryIndex, ProductNameKey, CostCurrencyIdx, CostAmount, RewardIndex,
        RewardAmount, PurchaseLimit, SortOrder)

    int Idx = 0; // purchase counts are recorded under it
    int GroupIdx = 0; // season group
    int CategoryIndex = 0; // screen section; a category without a section is not shown
    std::string ProductNameKey;
    int CostCurrencyIdx = 0;
    int CostAmount = 0; // the wallet must hold at least this much
    std::vector<int> RewardIndex; // the first is the product's main icon
    std::vector<int> RewardAmount; // pairwise; a random box grants one content with the first amount, else 1
    int PurchaseLimit = 0; // 0 or less is no limit
    int SortOrder = 0;
};

} // namespace Morvane::Template
