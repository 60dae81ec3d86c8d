#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IdleExchangeShopProduct.h"
#include "game/services/exchange/IExchangeShopContext.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class IRewardService;
class UserIdleSeasonModel;

/// The idle exchange shop for the shared exchange screens: the products of every season and of the current idle
/// season, in table order, each counted for the season (a new season's record starts the counts over).
class IdleExchangeContext final : public Engine::Object, public IExchangeShopContext {
public:
    static constexpr const char* PURCHASE_SOURCE_PREFIX = "IdleExchange";

    /// Wraps the rows once, with the reward service's name key of each reward.
    IdleExchangeContext(std::shared_ptr<SpecData_IdleExchangeShop> spec, Engine::Ref<UserIdleSeasonModel> seasonModel,
        Engine::Ref<IRewardService> rewardService);

    void GetProducts(std::vector<const IExchangeShopData*>& buffer) override;
    int GetPurchasedCount(int productIdx) const override;
    void RecordPurchase(int productIdx) override;
    std::string PurchaseSourcePrefix() const override { return PURCHASE_SOURCE_PREFIX; }

private:
    Engine::Ref<UserIdleSeasonModel> _seasonModel;
    std::vector<IdleExchangeShopProduct> _products;
};

} // namespace Morvane::Template
