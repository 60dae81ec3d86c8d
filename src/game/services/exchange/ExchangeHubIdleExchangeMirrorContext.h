#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IdleExchangeShopProduct.h"
#include "game/services/exchange/IExchangeShopContext.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class IIdleSeasonService;
class IRewardService;
class UserIdleSeasonModel;

/// The idle exchange shop shown as a panel of the exchange hub: every product in table order, counted for the idle
/// season as the idle exchange page counts them, and restarting with the next idle season.
class ExchangeHubIdleExchangeMirrorContext final : public Engine::Object, public IExchangeHubShopContext {
public:
    /// Wraps every row once, with the reward service's name key of each reward.
    ExchangeHubIdleExchangeMirrorContext(std::shared_ptr<SpecData_IdleExchangeShop> spec,
        Engine::Ref<IRewardService> rewardService, Engine::Ref<UserIdleSeasonModel> seasonModel,
        Engine::Ref<IIdleSeasonService> seasonService);

    int GetCostCurrencyIdx() const override;
    /// False until the season service knows the next season's start.
    bool TryGetNextResetTime(Engine::DateTime& nextReset) const override;
    void GetProducts(std::vector<const IExchangeShopData*>& buffer) override;
    int GetPurchasedCount(int productIdx) const override;
    void RecordPurchase(int productIdx) override;
    std::string PurchaseSourcePrefix() const override { return "IdleExchange"; }

private:
    Engine::Ref<UserIdleSeasonModel> _seasonModel;
    Engine::Ref<IIdleSeasonService> _seasonService;
    std::vector<IdleExchangeShopProduct> _products;
};

} // namespace Morvane::Template
