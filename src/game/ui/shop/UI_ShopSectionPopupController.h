#pragma once

#include "game/tables/shop/SpecData_ShopDailyDeal.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

class LocalizedText;
class UI_LobbyGemShopPanel;
class UI_LobbyShopPanel;

/// A shop section over the current screen, opened where a currency runs short (`Popup_GemShop` for gems,
/// `Popup_ShopSection` for the others): it hosts the section's panel, set to the shop type asked for.
class UI_ShopSectionPopupController final : public PopupBase {
    FIELDS(UI_ShopSectionPopupController, _sectionPanel, _gemPanel, _titleText)

public:
    void Setup() override { }
    void Show(EShopType shopType);

private:
    Engine::Ref<UI_LobbyShopPanel> _sectionPanel;
    Engine::Ref<UI_LobbyGemShopPanel> _gemPanel;
    Engine::Ref<LocalizedText> _titleText;
};

} // namespace Morvane::Template
