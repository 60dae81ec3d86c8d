/*
 * Decides whether a product may be bought and carries out the purchase steps that do not depend on
 * the kind of slot. The functions keep no state: product, shop and services come in as arguments,
 * and Find gathers the services beforehand. PurchaseRefusal joins the sold-out and price tests
 * into one answer, ShowConfirm carries the clicked product through the confirmation to the
 * caller's action, and GrantRewards turns the two reward lists into one grant.
 */
#include "game/ui/toolkit/exchange/ExchangeShopProductRules.h"

#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IRewardService.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/ui/toolkit/exchange/IExchangeShopSlot.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/popup/UI_ConfirmPurchasePopupController.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

namespace Morvane::Template {

ExchangeShopServices ExchangeShopServices::Find()
{
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    // The values follow the member order of ExchangeShopServices, so a change to one must be
    // matched in the other.
    return { locator.Get<IRewardService>(), locator.Get<UserDataManager>(),
        EventHub::Instance()->GetEvent<ToastEventChannel>(), EventHub::Instance()->GetEvent<PopupEventChannel>() };
}

namespace ExchangeShopProductRules {

int DisplayItem(const IExchangeShopData& product)
{
    return product.RewardIndex.empty() ? 0 : product.RewardIndex.front();
}

size_t RewardPairs(const IExchangeShopData& product)
{
    // Three indexes with two amounts give 2: the third reward is left out, and GrantRewards never
    // reads past the end of either list.
    return std::min(product.RewardIndex.size(), product.RewardAmount.size());
}

std::string PurchaseLabel(const IExchangeShopContext& context, const IExchangeShopData& product)
{
    return fmt::format("{}_{}", context.PurchaseSourcePrefix(), product.Idx);
}

int RemainingPurchases(const IExchangeShopContext& context, const IExchangeShopData& product)
{
    // A limit of 0 or below means unlimited; INT_MAX then passes the "less than 1" test of
    // IsSoldOut without a separate flag.
    if (product.PurchaseLimit < 1)
        return INT_MAX;
    // With a limit of 3, three purchases give 0 and four give -1; both count as sold out.
    return product.PurchaseLimit - context.GetPurchasedCount(product.Idx);
}

bool IsSoldOut(const IExchangeShopContext& context, const IExchangeShopData& product,
    const Engine::Ref<IRewardService>& rewardService, const Engine::Ref<UserDataManager>& userDataManager)
{
    if (RemainingPurchases(context, product) < 1)
        return true;
    // Without these services ownership cannot be looked up, so the purchase limit alone decides.
    if (!rewardService || !userDataManager)
        return false;
    const Engine::Ref<UserHeroSkinModel> skins = userDataManager->UserHeroSkinModel();
    // One owned skin closes the whole product, whatever its other rewards are. The reward index
    // doubles as the skin's id in the ownership test.
    return std::ranges::any_of(product.RewardIndex, [&](int reward) {
        return rewardService->GetRewardType(reward) == ERewardType::HeroSkin && skins && skins->IsOwned(reward);
    });
}

bool CanAfford(const Engine::Ref<UserDataManager>& userDataManager, const IExchangeShopData& product)
{
    // Missing user data or a missing currency model counts as not affordable, so the purchase is
    // refused rather than let through unpaid.
    const auto currency = userDataManager ? userDataManager->UserCurrencyModel() : nullptr;
    return currency && currency->EnoughCurrency(product.CostCurrencyIdx, product.CostAmount);
}

ConfirmPurchaseInfo ConfirmInfo(const IExchangeShopData& product)
{
    // Reward and amount are shown as a pair: if either list is empty both become 0, while the
    // price is still filled in.
    const bool hasReward = !product.RewardIndex.empty() && !product.RewardAmount.empty();
    return { hasReward ? product.RewardIndex[0] : 0, hasReward ? product.RewardAmount[0] : 0, product.CostCurrencyIdx,
        product.CostAmount };
}

void GrantRewards(IRewardService& rewardService, const IExchangeShopData& product, const std::string& label)
{
    // The reward service is shared, so it is emptied first; rewards added to it earlier must not
    // join this grant.
    rewardService.Clear();
    for (size_t i = 0; i < RewardPairs(product); ++i)
        rewardService.AddReward(product.RewardIndex[i], product.RewardAmount[i]);
    rewardService.SaveAndShow(label, true, __FILE__);
}

void ShowNegativeToast(const Engine::Ref<ToastEventChannel>& toastEventChannel, const char* key)
{
    if (toastEventChannel)
        toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, key, {});
}

// The keys are string literals, so the returned pointer stays valid and the caller frees nothing.
const char* PurchaseRefusal(const IExchangeShopContext& context, const IExchangeShopData& product,
    const Engine::Ref<IRewardService>& rewardService, const Engine::Ref<UserDataManager>& userDataManager)
{
    if (IsSoldOut(context, product, rewardService, userDataManager))
        return "toast_purchase_limit_exceeded";
    if (!CanAfford(userDataManager, product))
        return "toast_not_enough_currency";
    return nullptr;
}

void ShowConfirm(const Engine::Ref<PopupBase>& popup, Engine::Component* owner, const IExchangeShopData* product,
    const Engine::Ref<IExchangeShopContext>& context, PurchaseAction execute)
{
    const auto confirm = popup ? popup->GetComponent<UI_ConfirmPurchasePopupController>()
                               : Engine::Ref<UI_ConfirmPurchasePopupController>();
    if (!confirm || !product)
        return;
    // The lambda runs after this function has returned, so it holds the action, the product
    // pointer and the context reference by value. The product itself is not copied and has to stay
    // alive until the player confirms.
    confirm->Show(ConfirmInfo(*product),
        Callback<void()>(owner,
            std::function<void()>([execute = std::move(execute), product, context] { execute(product, context); })));
}

void HandToBoxPopup(const Engine::Ref<PopupBase>& popup, const IExchangeShopData* product,
    const Engine::Ref<IExchangeShopContext>& context, const Callback<void()>& onPurchased)
{
    if (const auto boxPopup
        = popup ? popup->GetComponent<IExchangeShopBoxInfoPopup>() : Engine::Ref<IExchangeShopBoxInfoPopup>())
        boxPopup->SetProduct(product, context, onPurchased);
}

} // namespace ExchangeShopProductRules

} // namespace Morvane::Template
