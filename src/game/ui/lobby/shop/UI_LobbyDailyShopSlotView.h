#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class LocalizedText;
class UI_ItemSlotController;

/// What a daily-deal slot shows: the product on its card, its name, the purchases left today, the sold-out cover of
/// its kind (ad or purchase) and the free label, which stands in the place of the price.
class UI_LobbyDailyShopSlotView final : public Engine::Component {
public:
    FIELDS(UI_LobbyDailyShopSlotView, _itemSlot, _itemNameText, _purchaseLimitText, _purchaseSoldOutPanel,
        _adsSoldOutPanel, _frames, _freeLabel, _costLabel)

    static constexpr const char* SoldOutLocalKey = "popup_outgame_shop_daily_soldout";

    void SetItem(int itemIdx, int64_t amount, const std::string& iconSpriteKey, int frameIndex);
    void SetNameKey(const std::string& key);
    /// Hidden with a limit of 0.
    void SetPurchaseLimit(int remaining, int limit);
    void SetSoldOut(bool isAdsProduct, bool soldOut, bool isMaxLevel);
    /// The free label in the place of the price, which a free deal does not show: its button read a coin and "0".
    void SetFreeLabel(bool shown);

private:
    void SetSoldOutText(const Engine::Ref<Engine::Node>& panel, bool isMaxLevel);

    Engine::Ref<UI_ItemSlotController> _itemSlot;
    Engine::Ref<LocalizedText> _itemNameText;
    Engine::Ref<LocalizedText> _purchaseLimitText;
    Engine::Ref<Engine::Node> _purchaseSoldOutPanel;
    Engine::Ref<Engine::Node> _adsSoldOutPanel;
    std::vector<std::string> _frames; // the daily shop's frame, then the product sections'
    Engine::Ref<Engine::Node> _freeLabel;
    Engine::Ref<Engine::Node> _costLabel; // the purchase button's price
};

} // namespace Morvane::Template
