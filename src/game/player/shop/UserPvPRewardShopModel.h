#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

struct UserPvPRewardShopProductData {
    int _productIndex = 0;
    int _purchaseCount = 0;
    FIELDS(UserPvPRewardShopProductData, _productIndex, _purchaseCount)
};

struct UserPvPRewardShopData {
    Engine::DateTime _lastResetDate; // the last weekly reset
    std::vector<UserPvPRewardShopProductData> _purchaseList;
    FIELDS(UserPvPRewardShopData, _lastResetDate, _purchaseList)
};

/// This week's purchases in the PvP reward shop.
class UserPvPRewardShopModel final : public UserModel<UserPvPRewardShopData>, public IDailyResettable {
public:
    explicit UserPvPRewardShopModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// Creates the entry, not saved.
    int GetPurchaseCount(int productIndex) { return Entry(productIndex)._purchaseCount; }
    void AddPurchaseData(int productIndex, int count);

    /// Asked daily, resets weekly: at the first check after Monday 00:00 UTC.
    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    /// -1 after a reset.
    Engine::Event<int> OnPurchaseChanged;

private:
    /// Unsafe: dies with the next entry appended.
    UserPvPRewardShopProductData& Entry(int productIndex);
};

} // namespace Morvane::Template
