#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "game/ui/toolkit/exchange/ExchangeShopSlotBase.h"

#include <vector>

namespace Morvane::Template {

class CustomButton;
class IRewardService;
class LocalizedText;
class PopupBase;
class PopupEventChannel;
class RandomBoxHandler;
class ToastEventChannel;
class UI_CurrencyText;
class UI_ItemSlotController;
class UI_RandomBoxContentsView;
class UserDataManager;

/// The default product slot of the exchange shops: the rewards in item slots, the reward's name, the price, the
/// purchases left and a lock once sold out. A purchase is confirmed first, then checked again, spent, counted and
/// granted. A random box is bought through its information popup instead.
class UI_ExchangeShopSlot final : public ExchangeShopSlotBase {
public:
    FIELDS(UI_ExchangeShopSlot, _itemSlotList, _nameText, _costText, _countText, _lockObject, _purchaseButton,
        _boxHandler, _contentsView)

    void Setup(const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context,
        Callback<void()> onPurchased) override;
    void Refresh() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Pay(const std::string& label) override;

private:
    void FillRewardSlots(bool isRandomBox);
    void HandlePurchaseClicked();

    std::vector<Engine::Ref<UI_ItemSlotController>> _itemSlotList;
    Engine::Ref<LocalizedText> _nameText;
    Engine::Ref<UI_CurrencyText> _costText;
    Engine::Ref<Engine::UI::Label> _countText;
    Engine::Ref<Engine::Node> _lockObject;
    Engine::Ref<CustomButton> _purchaseButton;
    Engine::Ref<RandomBoxHandler> _boxHandler;
    Engine::Ref<UI_RandomBoxContentsView> _contentsView;
};

} // namespace Morvane::Template
