#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/SpecRow.h"

#include <memory>

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class IPurchaseService;
class IRewardService;
class SpecData_ProductIAP;
class SpecData_ShopDailyDeal;
class UI_LobbyGemShopSlotView;
class UserDataManager;
struct ProductIAPData;
struct ShopDailyDealData;

/// One gem product of the gem shop: the gems, the store's local price and, until the first purchase, the bonus that
/// doubles it. Buying goes through the purchase service, which also shows its failures.
class UI_LobbyGemShopSlot final : public Engine::Component {
public:
    FIELDS(UI_LobbyGemShopSlot, _view, _purchaseButton)

    void Setup(int shopIdx);
    int ProductIdx() const { return _productIdx; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void HandlePurchaseClicked();
    void HandlePurchaseCountChanged(const int& productIdx);
    Engine::Task<> PurchaseAsync();
    void UpdateDoubleBonus();

    Engine::Ref<UI_LobbyGemShopSlotView> _view;
    Engine::Ref<Engine::UI::Button> _purchaseButton;
    SpecRow<ShopDailyDealData> _shopData;
    SpecRow<ProductIAPData> _productData;
    int _productIdx = 0;
    bool _isPurchasing = false;
    bool _initialized = false;
    Engine::Ref<IPurchaseService> _purchaseService;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_ShopDailyDeal> _specShop;
    std::shared_ptr<SpecData_ProductIAP> _specProduct;
};

} // namespace Morvane::Template
