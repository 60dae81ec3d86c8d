#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/services/IRewardService.h"
#include "game/ui/toolkit/exchange/ExchangeShopProductRules.h"
#include "game/ui/toolkit/exchange/IExchangeShopSlot.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <string>
#include <vector>

namespace Morvane::Template {

class IRandomBoxService;
class PurchaseButton;
class ToastEventChannel;
class UI_PvPShopBoxInfoPopupView;
class UserDataManager;

/// `Popup_ExchangeShopBoxInfo`: a random-box product of an exchange shop with every possible content and its chance.
/// Buying draws one content, grants it, spends and counts at once, and shows what came out only once the player
/// data is saved to the backend.
class UI_ExchangeShopBoxInfoPopupController final : public PopupBase, public IExchangeShopBoxInfoPopup {
public:
    FIELDS(UI_ExchangeShopBoxInfoPopupController, _view, _purchaseButton, _unknownIconColor)

    static constexpr const char* UNKNOWN_ICON_KEY = "img_unconfirmed slot";
    static constexpr const char* SOLD_OUT_TOAST_KEY = "toast_purchase_limit_exceeded";
    static constexpr const char* ALL_MAX_TOAST_KEY = "toast_pvp_shop_box_all_max";
    static constexpr const char* LogTag = "UI_ExchangeShopBoxInfoPopupController";

    void Setup() override;
    void SetProduct(const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context,
        Callback<void()> onPurchased) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void ResetContentSlots();
    void Refresh();
    void RefreshContentSlots(int boxItem);
    int RemainingPurchases() const;
    void HandlePurchaseable(const bool& enough);
    Engine::Task<> PurchaseAsync(int reward);
    void ShowToast(const char* key) const;

    Engine::Ref<UI_PvPShopBoxInfoPopupView> _view;
    Engine::Ref<PurchaseButton> _purchaseButton;
    Engine::Color _unknownIconColor { 0.46666667f, 0.36862746f, 0.23529412f, 1.0f };
    std::string _unknownIconSprite;
    Engine::Ref<IRandomBoxService> _randomBoxService;
    ExchangeShopServices _services;
    bool _isPurchasing = false;
    std::vector<int> _valueBuffer;
    const IExchangeShopData* _productData = nullptr;
    Engine::Ref<IExchangeShopContext> _context;
    Callback<void()> _onPurchased;
    bool _initialized = false;
};

} // namespace Morvane::Template
