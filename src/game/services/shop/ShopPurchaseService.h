#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/shop/IShopPurchaseService.h"

#include <memory>

namespace Morvane::Template {

class IRewardService;
class SpecDataManager;
class SpecData_ShopDailyDeal;
class UserDataManager;

/// The daily-deal purchase: grant through the reward service under the label "{shop type}|{product}[|{suffix}]",
/// one more in the player's daily count, then the price.
class ShopPurchaseService final : public Engine::Object, public IShopPurchaseService {
public:
    ShopPurchaseService(Engine::Ref<IRewardService> rewardService, Engine::Ref<UserDataManager> userDataManager,
        std::shared_ptr<SpecDataManager> specDataManager);

    bool TryPurchase(
        int productIndex, std::optional<std::string> sourceSuffix, bool skipCost, std::string_view callerFile) override;

private:
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _specDataManager;
    std::shared_ptr<SpecData_ShopDailyDeal> _specShop;
    bool _specResolved = false;
};

} // namespace Morvane::Template
