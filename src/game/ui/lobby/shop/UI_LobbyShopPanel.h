#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/lobby/shop/IShopSectionPanel.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class UI_LobbyDailyShopSlot;

/// A product section of the shop (gold, hero stones, abilities, ability upgrades): every product of its shop type,
/// one slot each, in table order.
class UI_LobbyShopPanel : public Engine::Component, public IShopSectionPanel {
public:
    FIELDS(UI_LobbyShopPanel, _slotList, _shopType)

    void Setup() override;
    EShopType ShopType() const override { return _shopType; }
    void SetShopType(EShopType shopType) override { _shopType = shopType; }
    virtual void InitializeSlot();

    const std::vector<Engine::Ref<UI_LobbyDailyShopSlot>>& Slots() const { return _slotList; }

protected:
    void OnCreate() override;
    void LoadSpec();
    /// Shows product `indices[i]` in slot i and hides the slots beyond them.
    void ShowProducts(const std::vector<int>& indices);
    void RebuildLayout();

    std::vector<Engine::Ref<UI_LobbyDailyShopSlot>> _slotList;
    EShopType _shopType = EShopType::None;
    std::shared_ptr<SpecData_ShopDailyDeal> _specShop;
};

} // namespace Morvane::Template
