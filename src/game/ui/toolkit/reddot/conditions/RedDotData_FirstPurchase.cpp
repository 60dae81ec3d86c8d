/*
 * Lights the node from two facts in the purchase model: some purchase exists, and the
 * first-purchase product's count is still zero. Subscribing caches the model and the product
 * index, a purchase-count event marks the node dirty, and IsHit reads the cached pair. Without the
 * model the node stays dark.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_FirstPurchase.h"

#include "game/player/UserDataManager.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/shop/SpecData_Package.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_FirstPurchase);

void RedDotData_FirstPurchase::SubscribeEvents()
{
    // Dropping the earlier subscription first keeps a repeated call from leaving the handler
    // registered twice.
    UnsubscribeEvents();
    if (const auto data = UserData())
        _iapModel = data->UserIapPurchaseModel();
    _firstPurchaseProductIdx = FindFirstPurchaseProduct();
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Subscribe(this, &RedDotData_FirstPurchase::HandlePurchaseCountChanged);
}

void RedDotData_FirstPurchase::UnsubscribeEvents()
{
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Unsubscribe(this, &RedDotData_FirstPurchase::HandlePurchaseCountChanged);
    _iapModel = {};
}

int RedDotData_FirstPurchase::FindFirstPurchaseProduct()
{
    const auto specs = specManager();
    if (const auto packages = specs ? specs->GetSpecData<SpecData_Package>() : nullptr)
        for (const auto& row : packages->datas)
            if (row.PackageType == EProductPackageType::FirstPurchase)
                return row.ProductIdx;
    return -1;
}

bool RedDotData_FirstPurchase::IsHit()
{
    // A negative index means the package table or its row was not found at subscription, so the
    // search is repeated here until it succeeds.
    if (_firstPurchaseProductIdx < 0)
        _firstPurchaseProductIdx = FindFirstPurchaseProduct();
    return _iapModel && _firstPurchaseProductIdx >= 0 && _iapModel->HasAnyPurchaseHistory()
        && _iapModel->GetPurchaseCount(_firstPurchaseProductIdx) == 0;
}

} // namespace Morvane::Template
