#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <memory>
#include <string_view>

namespace Morvane::Template {

class IRewardService;
class SpecData_EventHeroSkinPassSchedule;
class TimeEventChannel;
class UserCurrencyModel;
class UserDataManager;
class UserHeroSkinModel;
struct HeroSkinData;

/// Whether a hero skin is sold in the skin shop, and its purchase with currency. A skin that first comes with a
/// skin pass reaches the shop only once its last pass season has ended.
class HeroSkinSaleHandler final : public Engine::Object {
public:
    /// Where the skin screen says a skin can be bought.
    static constexpr std::string_view SaleDescKey = "popup_outgame_skin_buy_location";

    HeroSkinSaleHandler(std::shared_ptr<SpecData_EventHeroSkinPassSchedule> specPassSchedule,
        Engine::Ref<TimeEventChannel> timeEventChannel, Engine::Ref<UserDataManager> userDataManager,
        Engine::Ref<IRewardService> rewardService);

    bool IsOnSale(const HeroSkinData& skin) const;
    /// Grants the skin with its toast and takes the price; false, changing nothing, without enough currency. Whether
    /// the skin is on sale is the caller's check.
    bool TryPurchase(const HeroSkinData& skin);

private:
    bool IsSaleStarted(int skinIdx) const;

    std::shared_ptr<SpecData_EventHeroSkinPassSchedule> _specPassSchedule;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<UserHeroSkinModel> _skinModel;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    Engine::Ref<IRewardService> _rewardService;
};

} // namespace Morvane::Template
