#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/exchange/ExchangeShopSlotBase.h"

namespace Morvane::Template {

class IRewardService;
class PopupBase;
class PopupEventChannel;
class PurchaseButton;
class RandomBoxHandler;
class ToastEventChannel;
class UI_PvPShopSlotView;
class UserDataManager;

/// An exchange shop product in the look of the PvP shop's slots. The price button checks the balance; a confirmed
/// purchase checks the limit and the balance again, grants, then spends and counts. A random box is bought through
/// its information popup.
class UI_PvPStyleExchangeShopSlot final : public ExchangeShopSlotBase {
public:
    FIELDS(UI_PvPStyleExchangeShopSlot, _view, _purchaseButton, _boxHandler)

    void Setup(const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context,
        Callback<void()> onPurchased) override;
    void Refresh() override { RefreshState(); }
    void RefreshState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Pay(const std::string& label) override;

private:
    void HandlePurchaseable(const bool& enough);

    Engine::Ref<UI_PvPShopSlotView> _view;
    Engine::Ref<PurchaseButton> _purchaseButton;
    Engine::Ref<RandomBoxHandler> _boxHandler;
};

} // namespace Morvane::Template
