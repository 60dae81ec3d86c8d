#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Node;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

class LocalizedText;
class UI_ItemSlotController;

/// What a gem slot shows: the gems on their card, their name, the store's price and the first-purchase bonus.
class UI_LobbyGemShopSlotView final : public Engine::Component {
public:
    FIELDS(UI_LobbyGemShopSlotView, _itemSlot, _itemNameText, _priceText, _doubleLabel, _bonusAmountText, _frame)

    void SetReward(int rewardIndex, int64_t amount, const std::string& iconSpriteKey);
    void SetNameKey(const std::string& key);
    void SetPrice(const std::string& price);
    /// The "+{0}" bonus of a first purchase, or nothing.
    void SetDoubleBonus(bool shown, int64_t bonus);

private:
    Engine::Ref<UI_ItemSlotController> _itemSlot;
    Engine::Ref<LocalizedText> _itemNameText;
    Engine::Ref<Engine::UI::Label> _priceText;
    Engine::Ref<Engine::Node> _doubleLabel;
    Engine::Ref<LocalizedText> _bonusAmountText;
    std::string _frame; // optional frame sprite of the item card
};

} // namespace Morvane::Template
