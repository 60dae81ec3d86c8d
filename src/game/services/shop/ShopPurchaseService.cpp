/*
 * Sells one daily-deal product per call. TryPurchase looks the product up in the spec table, tests
 * the price against the player's currency, and only then grants the item, raises the purchase
 * count and takes the currency. Each refusal comes before the grant, so a false return has changed
 * no player data.
 */
#include "game/services/shop/ShopPurchaseService.h"

#include "game/core/RLog.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"

#include <fmt/format.h>

namespace Morvane::Template {

ShopPurchaseService::ShopPurchaseService(Engine::Ref<IRewardService> rewardService,
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> specDataManager)
    : _rewardService(std::move(rewardService))
    , _userDataManager(std::move(userDataManager))
    , _specDataManager(std::move(specDataManager))
{
}

bool ShopPurchaseService::TryPurchase(
    int productIndex, std::optional<std::string> sourceSuffix, bool skipCost, std::string_view callerFile)
{
    // The lookup is repeated on later calls until the table is there; from then on the pointer is
    // kept.
    if (!_specResolved && _specDataManager) {
        _specShop = _specDataManager->GetSpecData<SpecData_ShopDailyDeal>();
        _specResolved = static_cast<bool>(_specShop);
    }
    if (!_specShop)
        return false;
    const SpecRow<ShopDailyDealData> row = _specShop->GetShopData(productIndex);
    if (!row) {
        RLog::LogError(
            fmt::format("[ShopPurchase] 상품 스펙 없음 - 구매 불가: {}", productIndex), "ShopPurchaseService");
        return false;
    }
    const Engine::Ref<UserCurrencyModel> currency = _userDataManager->UserCurrencyModel();
    // A product with RequiredItem 0, or a call with skipCost, passes over both the balance test
    // here and the charge at the end.
    const bool paid = !skipCost && row->RequiredItem != 0;
    if (paid && !currency->EnoughCurrency(row->RequiredItem, row->RequiredAmount))
        return false;
    // Product 12 with the suffix "ad" gives "{type}|12|ad"; the grant and the charge carry the
    // same label.
    std::string label = fmt::format("{}|{}", Engine::EnumText(row->CategoryType), productIndex);
    if (sourceSuffix)
        label += "|" + *sourceSuffix;
    _rewardService->Clear();
    _rewardService->AddReward(row->ItemIdx, row->ItemValue);
    _rewardService->SaveAndShow(label, true, callerFile);
    _userDataManager->UserShopPurchaseModel()->AddPurchaseData(productIndex, 1);
    // The int64_t braces widen the amount before the minus sign, so the negation runs in 64 bits.
    if (paid)
        currency->TryAddCurrencyAmount(row->RequiredItem, -int64_t { row->RequiredAmount }, label, callerFile);
    return true;
}

} // namespace Morvane::Template
