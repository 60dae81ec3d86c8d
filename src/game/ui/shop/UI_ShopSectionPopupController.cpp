#include "game/ui/shop/UI_ShopSectionPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/lobby/shop/UI_LobbyDailyShopSlot.h"
#include "game/ui/lobby/shop/UI_LobbyGemShopPanel.h"
#include "game/ui/lobby/shop/UI_LobbyGemShopSlot.h"
#include "game/ui/lobby/shop/UI_LobbyShopPanel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ShopSectionPopupController);

namespace {

const char* TitleKey(EShopType shopType)
{
    switch (shopType) {
    case EShopType::GemShop:
        return "shop_gem_title";
    case EShopType::GoldShop:
        return "shop_gold_title";
    case EShopType::HeroStoneShop:
        return "shop_hero_stone_title";
    case EShopType::AbilityShop:
        return "shop_ability_title";
    case EShopType::AbilityUpgradeShop:
        return "shop_ability_upgrade_title";
    default:
        return "lobby_shop_title";
    }
}

} // namespace

void UI_ShopSectionPopupController::Show(EShopType shopType)
{
    IShopSectionPanel* panel = nullptr;
    if (shopType == EShopType::GemShop && _gemPanel)
        panel = _gemPanel.Get();
    else if (_sectionPanel)
        panel = _sectionPanel.Get();
    if (_gemPanel)
        _gemPanel->GetNode().SetActive(panel == _gemPanel.Get());
    if (_sectionPanel)
        _sectionPanel->GetNode().SetActive(panel == _sectionPanel.Get());
    if (_titleText)
        _titleText->SetKey(TitleKey(shopType));
    if (!panel)
        return;
    panel->SetShopType(shopType);
    panel->Setup();
}

} // namespace Morvane::Template
