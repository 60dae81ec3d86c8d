/*
 * Compares the watch count in the shop purchase model with the daily limit and lights the node
 * while the count is lower; a watch-count event marks it dirty.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_GachaBoxAds.h"

#include "game/player/UserDataManager.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_GachaBoxAds);

void RedDotData_GachaBoxAds::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData())
        _purchaseModel = data->UserShopPurchaseModel();
    if (_purchaseModel)
        _purchaseModel->OnGachaBoxAdsWatchCountChanged.Subscribe(
            this, &RedDotData_GachaBoxAds::HandleWatchCountChanged);
}

void RedDotData_GachaBoxAds::UnsubscribeEvents()
{
    if (_purchaseModel)
        _purchaseModel->OnGachaBoxAdsWatchCountChanged.Unsubscribe(
            this, &RedDotData_GachaBoxAds::HandleWatchCountChanged);
    _purchaseModel = {};
}

bool RedDotData_GachaBoxAds::IsHit()
{
    // Fetches the model if it was not there at subscription. This makes the count readable but
    // registers no handler.
    if (!_purchaseModel)
        if (const auto data = UserData())
            _purchaseModel = data->UserShopPurchaseModel();
    // With the default limit of 3, a count of 2 lights the node and a count of 3 turns it dark.
    return _purchaseModel && _purchaseModel->GachaBoxAdsWatchCount() < _dailyWatchLimit;
}

} // namespace Morvane::Template
