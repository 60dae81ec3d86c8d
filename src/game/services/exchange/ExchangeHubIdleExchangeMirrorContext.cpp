/*
 * Copies the shop table into products once, at construction, and serves the list and the cost
 * currency from that copy. Purchase counts go straight to the season model and the reset time
 * comes from the season service, so this class keeps no progress of its own.
 */
#include "game/services/exchange/ExchangeHubIdleExchangeMirrorContext.h"

#include "game/idle/IIdleSeasonService.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/services/IRewardService.h"

namespace Morvane::Template {

ExchangeHubIdleExchangeMirrorContext::ExchangeHubIdleExchangeMirrorContext(
    std::shared_ptr<SpecData_IdleExchangeShop> spec, Engine::Ref<IRewardService> rewardService,
    Engine::Ref<UserIdleSeasonModel> seasonModel, Engine::Ref<IIdleSeasonService> seasonService)
    : _seasonModel(std::move(seasonModel))
    , _seasonService(std::move(seasonService))
{
    // The reward service is needed only for this loop and is not kept; later changes to the table
    // do not reach the copied products.
    for (const IdleExchangeShopData& row : spec->datas)
        _products.push_back(IdleExchangeShopProduct::From(row, rewardService->GetRewardNameKey(row.ItemIdx)));
}

int ExchangeHubIdleExchangeMirrorContext::GetCostCurrencyIdx() const
{
    return _products.empty() ? 0 : _products.front().CostCurrencyIdx;
}

bool ExchangeHubIdleExchangeMirrorContext::TryGetNextResetTime(Engine::DateTime& nextReset) const
{
    nextReset = _seasonService->NextSeasonStartUtc();
    // A default DateTime means that no start is known; nextReset has been overwritten even then.
    return nextReset != Engine::DateTime();
}

void ExchangeHubIdleExchangeMirrorContext::GetProducts(std::vector<const IExchangeShopData*>& buffer)
{
    buffer.clear();
    // The list does not change after construction, so these pointers stay valid as long as the
    // context lives.
    for (const IdleExchangeShopProduct& product : _products)
        buffer.push_back(&product);
}

int ExchangeHubIdleExchangeMirrorContext::GetPurchasedCount(int productIdx) const
{
    return _seasonModel->GetExchangeSeasonCount(productIdx);
}

void ExchangeHubIdleExchangeMirrorContext::RecordPurchase(int productIdx)
{
    _seasonModel->AddExchangeSeasonCount(productIdx);
}

} // namespace Morvane::Template
