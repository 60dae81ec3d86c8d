#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"
#include "game/tables/shop/SpecData_ShopPeriod.h"

#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

struct UserIapProductData {
    int _productIdx = 0;
    int _purchaseCount = 0; // all time
    FIELDS(UserIapProductData, _productIdx, _purchaseCount)
};

struct IapPurchaseHistory {
    Engine::DateTime _purchaseDate;
    int _productIdx = 0;
    std::string _transactionId; // the store order it granted; empty in purchases recorded before it was kept
    FIELDS(IapPurchaseHistory, _purchaseDate, _productIdx, _transactionId)
};

struct UserIapPurchaseData {
    std::vector<UserIapProductData> _productList;
    std::vector<IapPurchaseHistory> _purchaseHistory; // in the order recorded, never trimmed
    Engine::DateTime _aggroRewardResetDate;
    std::vector<int> _claimedAggroIndexList; // purchase-reward slots claimed today
    FIELDS(UserIapPurchaseData, _productList, _purchaseHistory, _aggroRewardResetDate, _claimedAggroIndexList)
};

/// Every store purchase with its history, and today's claims of the purchase-reward panel.
class UserIapPurchaseModel final : public UserModel<UserIapPurchaseData>, public IDailyResettable {
public:
    explicit UserIapPurchaseModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// Creates the entry, not saved.
    int GetPurchaseCount(int productIdx) { return Entry(productIdx)._purchaseCount; }
    void AddPurchaseRecord(int productIdx, const Engine::DateTime& nowUtc, std::string transactionId = {});
    /// Whether the history holds the grant of the store order `transactionId` (never for an empty id).
    bool HasGrantedTransaction(std::string_view transactionId) const;
    const std::vector<IapPurchaseHistory>& GetPurchaseHistory() const noexcept { return _data._purchaseHistory; }
    bool HasAnyPurchaseHistory() const noexcept { return !_data._purchaseHistory.empty(); }
    /// A purchase at `sinceUtc` itself counts.
    bool HasPurchaseSince(int productIdx, const Engine::DateTime& sinceUtc) const;
    /// The product's purchases with from ≤ date < to, walking back from the newest until the first one before from.
    int GetPurchaseCountInRange(int productIdx, const Engine::DateTime& fromUtc, const Engine::DateTime& toUtc) const;
    /// The product's purchases in now's UTC day, week or month; all of them for None.
    int GetPeriodPurchaseCount(int productIdx, EProductPeriodType periodType, const Engine::DateTime& nowUtc);
    bool IsAggroRewardClaimed(int index) const;
    void ClaimAggroReward(int index);

    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<int> OnPurchaseCountChanged;
    Engine::Event<> OnAggroRewardChanged;

private:
    /// Unsafe: dies with the next entry appended.
    UserIapProductData& Entry(int productIdx);
};

} // namespace Morvane::Template
