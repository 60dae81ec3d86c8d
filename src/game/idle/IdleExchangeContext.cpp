/*
 * Wraps the exchange table's rows once, then serves them filtered by season, while purchase counts
 * live in the season model.
 */
#include "game/idle/IdleExchangeContext.h"

#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/services/IRewardService.h"

namespace Morvane::Template {

IdleExchangeContext::IdleExchangeContext(std::shared_ptr<SpecData_IdleExchangeShop> spec,
    Engine::Ref<UserIdleSeasonModel> seasonModel, Engine::Ref<IRewardService> rewardService)
    : _seasonModel(std::move(seasonModel))
{
    for (const IdleExchangeShopData& row : spec->datas)
        _products.push_back(IdleExchangeShopProduct::From(row, rewardService->GetRewardNameKey(row.ItemIdx)));
}

void IdleExchangeContext::GetProducts(std::vector<const IExchangeShopData*>& buffer)
{
    // The buffer receives pointers into _products, which is filled only in the constructor, so
    // they stay valid as long as this context lives.
    buffer.clear();
    const int season = _seasonModel->Season();
    // The season is read on each call: in season 3, rows marked 0 or 3 are listed and a row marked
    // 2 is not.
    for (const IdleExchangeShopProduct& product : _products)
        if (product.Season == 0 || product.Season == season)
            buffer.push_back(&product);
}

int IdleExchangeContext::GetPurchasedCount(int productIdx) const
{
    return _seasonModel->GetExchangeSeasonCount(productIdx);
}

void IdleExchangeContext::RecordPurchase(int productIdx)
{
    _seasonModel->AddExchangeSeasonCount(productIdx);
}

} // namespace Morvane::Template
