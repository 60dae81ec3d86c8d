/*
 * Decides whether a hero skin can be bought with currency right now, and carries out the purchase.
 * IsOnSale wants a price, a skin not yet owned and a sale time that has come; TryPurchase looks at
 * the balance alone, then grants and charges. The constructor takes both player models from the
 * data manager once and does not keep the manager, which must be non-null there.
 */
#include "game/services/skins/HeroSkinSaleHandler.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"
#include "game/tables/skin/SpecData_HeroSkin.h"

#include <fmt/format.h>

namespace Morvane::Template {

HeroSkinSaleHandler::HeroSkinSaleHandler(std::shared_ptr<SpecData_EventHeroSkinPassSchedule> specPassSchedule,
    Engine::Ref<TimeEventChannel> timeEventChannel, Engine::Ref<UserDataManager> userDataManager,
    Engine::Ref<IRewardService> rewardService)
    : _specPassSchedule(std::move(specPassSchedule))
    , _timeEventChannel(std::move(timeEventChannel))
    , _skinModel(userDataManager->UserHeroSkinModel())
    , _currencyModel(userDataManager->UserCurrencyModel())
    , _rewardService(std::move(rewardService))
{
}

bool HeroSkinSaleHandler::IsOnSale(const HeroSkinData& skin) const
{
    // A price below 1 marks a skin this shop does not sell.
    if (skin.PurchaseCurrencyAmount < 1 || _skinModel->IsOwned(skin.HeroSkinIdx))
        return false;
    return IsSaleStarted(skin.HeroSkinIdx);
}

bool HeroSkinSaleHandler::IsSaleStarted(int skinIdx) const
{
    Engine::DateTime now;
    // Without a channel or a current time from it the sale counts as not started, even for a skin
    // that has no pass season.
    if (!_timeEventChannel || !_timeEventChannel->TryGetNow(now))
        return false;
    const std::optional<Engine::DateTime> lastEnd
        = _specPassSchedule ? _specPassSchedule->TryGetLastEndTimeBySkin(skinIdx) : std::nullopt;
    // No end time, or no schedule table, means no season to wait for. Otherwise the exact moment
    // of the end already counts as on sale.
    return !lastEnd || now >= *lastEnd;
}

bool HeroSkinSaleHandler::TryPurchase(const HeroSkinData& skin)
{
    if (!_currencyModel->EnoughCurrency(skin.PurchaseCurrencyIdx, skin.PurchaseCurrencyAmount))
        return false;
    // Skin 501 gives "HeroSkinShop|501", shared by the grant and the charge.
    const std::string label = fmt::format("HeroSkinShop|{}", skin.HeroSkinIdx);
    _rewardService->Clear();
    _rewardService->AddReward(skin.HeroSkinIdx, 1);
    _rewardService->SaveAndShow(label, true, __FILE__);
    _currencyModel->TryAddCurrencyAmount(skin.PurchaseCurrencyIdx, -skin.PurchaseCurrencyAmount, label, __FILE__);
    return true;
}

} // namespace Morvane::Template
