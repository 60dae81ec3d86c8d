#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/lobby/shop/IShopSectionPanel.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class UI_LobbyGemShopSlot;

/// The gem shop: one slot per gem product of the daily-deal table, bought with real money through the store.
class UI_LobbyGemShopPanel final : public Engine::Component, public IShopSectionPanel {
public:
    FIELDS(UI_LobbyGemShopPanel, _slotList, _shopType)

    void Setup() override;
    EShopType ShopType() const override { return _shopType; }
    void SetShopType(EShopType shopType) override { _shopType = shopType; }
    void EnsureSpecLoaded();
    void InitializeSlot();

    const std::vector<Engine::Ref<UI_LobbyGemShopSlot>>& Slots() const { return _slotList; }

private:
    std::vector<Engine::Ref<UI_LobbyGemShopSlot>> _slotList;
    EShopType _shopType = EShopType::GemShop;
    std::shared_ptr<SpecData_ShopDailyDeal> _specShop;
};

} // namespace Morvane::Template
