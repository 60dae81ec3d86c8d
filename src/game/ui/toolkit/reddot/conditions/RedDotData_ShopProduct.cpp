/*
 * Compares the player's purchase count for `_productIndex` with the daily limit in the deal table.
 * The purchase model is taken from the user data on subscribing and held until unsubscribing; its
 * change event marks the node dirty, but only for this node's product.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_ShopProduct.h"

#include "game/player/UserDataManager.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_ShopProduct);

void RedDotData_ShopProduct::SubscribeEvents()
{
    // Releases any earlier subscription first, so subscribing again does not leave the handler on
    // a model that is about to be replaced.
    UnsubscribeEvents();
    if (const auto data = UserData())
        _userShopPurchaseModel = data->UserShopPurchaseModel();
    if (_userShopPurchaseModel)
        _userShopPurchaseModel->OnShopPurchaseChanged.Subscribe(
            this, &RedDotData_ShopProduct::HandleShopPurchaseChanged);
}

void RedDotData_ShopProduct::UnsubscribeEvents()
{
    if (_userShopPurchaseModel)
        _userShopPurchaseModel->OnShopPurchaseChanged.Unsubscribe(
            this, &RedDotData_ShopProduct::HandleShopPurchaseChanged);
    // With the reference dropped, a second call does nothing and `IsHit` answers false until the
    // next subscription.
    _userShopPurchaseModel = {};
}

bool RedDotData_ShopProduct::IsHit()
{
    const auto specs = specManager();
    const auto deals = specs ? specs->GetSpecData<SpecData_ShopDailyDeal>() : nullptr;
    const auto row = deals ? deals->GetShopData(_productIndex) : nullptr;
    // With a `DailyLimit` of 3, a count of 2 lights the node and a count of 3 does not; a product
    // without a deal row stays unlit.
    return UserData() && _userShopPurchaseModel && row
        && _userShopPurchaseModel->GetPurchaseCount(_productIndex) < row->DailyLimit;
}

void RedDotData_ShopProduct::HandleShopPurchaseChanged(const int& productIndex)
{
    if (productIndex == _productIndex)
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
