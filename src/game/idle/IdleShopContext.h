#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/tables/SpecRow.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class IPurchaseService;
class IRewardService;
class SpecData_IdleShop;
class SpecData_ProductIAP;
class TimeEventChannel;
class UserDataManager;
class UserIdleSeasonModel;
class UserIapPurchaseModel;
enum class EPurchaseResult : int32_t;
struct IdleShopData;
struct ProductIAPData;

/// The idle shop's products with their limits: store products (the premium and the packs) are counted in the store's
/// purchase history, ad rewards and exchanges in the idle season's claims. A day is a UTC day; a new season's record
/// starts the claims over, while the history stays and is counted from the season's start.
class IdleShopContext final : public Engine::Object {
public:
    static constexpr const char* AD_REWARD_REASON = "IdleShopAd";

    /// The shop's rewards: parallel lists, paired up to the shorter.
    struct Rewards {
        const std::vector<int>& indices;
        const std::vector<int>& amounts;
    };

    IdleShopContext(std::shared_ptr<SpecData_IdleShop> specShop, std::shared_ptr<SpecData_ProductIAP> specProduct,
        Engine::Ref<UserDataManager> userDataManager, Engine::Ref<IPurchaseService> purchaseService,
        Engine::Ref<IRewardService> rewardService, Engine::Ref<TimeEventChannel> timeEventChannel);

    /// The store's purchase events, by product.
    Engine::Event<int>& OnIapPurchaseChanged();
    /// The idle season's ad and exchange claims, by shop index.
    Engine::Event<int>& OnClaimChanged();

    /// Throws std::out_of_range for an index no row has.
    SpecRow<IdleShopData> GetData(int shopIdx) const;
    bool IsAd(int shopIdx) const;
    bool IsPremium(int shopIdx) const;
    bool IsExchange(int shopIdx) const;
    std::string GetSpriteKey(int shopIdx) const;
    /// An ad product's first reward's name key; a store product's store id.
    std::string GetNameKey(int shopIdx) const;
    /// Throws std::out_of_range when the row names no store product.
    SpecRow<ProductIAPData> GetProduct(const IdleShopData& row) const;
    /// An ad product's own rewards; a store product's from its store row. Valid while the row lists live.
    Rewards GetRewards(int shopIdx) const;
    std::string GetLocalPrice(int shopIdx) const;
    /// The tighter of the daily and season limits: the purchases left (not below 0) and that limit. False, with the
    /// largest int and limit 0, when neither applies.
    bool TryGetRemaining(int shopIdx, int& remaining, int& limit) const;
    /// False only when a limit applies and nothing is left.
    bool CanPurchase(int shopIdx) const;
    /// Store products only; ad and exchange rows throw std::logic_error.
    Engine::Task<EPurchaseResult> PurchaseAsync(int shopIdx);
    /// After the rewarded ad was watched: grants the row's rewards and counts the claim. False without a valid clock
    /// or with nothing left; a row that is no ad throws std::logic_error.
    bool TryClaimAdReward(int shopIdx);
    /// Counts one claim of an ad or exchange row at `nowUtc`; a store row throws std::logic_error.
    void RecordClaim(int shopIdx, const Engine::DateTime& nowUtc);

private:
    UserIdleSeasonModel& Season() const;
    UserIapPurchaseModel& Purchases() const;
    int DailyCount(const IdleShopData& row, const Engine::DateTime& nowUtc) const;
    int SeasonCount(const IdleShopData& row) const;

    std::shared_ptr<SpecData_IdleShop> _specShop;
    std::shared_ptr<SpecData_ProductIAP> _specProduct;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IPurchaseService> _purchaseService;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
