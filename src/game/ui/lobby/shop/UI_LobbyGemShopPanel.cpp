/*
 * Fills a fixed row of gem product slots from the table rows of one shop type. Setup loads the
 * table on first need, then InitializeSlot pairs slot i with row i, hides the slots left over and
 * rebuilds the layout. A caller that uses InitializeSlot directly must run EnsureSpecLoaded first,
 * or the slots are all hidden.
 */
#include "game/ui/lobby/shop/UI_LobbyGemShopPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/ui/lobby/shop/UI_LobbyGemShopSlot.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyGemShopPanel);

void UI_LobbyGemShopPanel::EnsureSpecLoaded()
{
    // Kept once loaded; while it is still null, the next call asks the service again.
    if (_specShop)
        return;
    if (const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specShop = specs->GetSpecData<SpecData_ShopDailyDeal>();
}

void UI_LobbyGemShopPanel::Setup()
{
    EnsureSpecLoaded();
    InitializeSlot();
}

void UI_LobbyGemShopPanel::InitializeSlot()
{
    // Without a table the list is empty, which hides the slots instead of leaving old products on
    // them.
    const std::vector<SpecRow<ShopDailyDealData>> rows
        = _specShop ? _specShop->GetShopTypeData(_shopType) : std::vector<SpecRow<ShopDailyDealData>> {};
    for (size_t i = 0; i < _slotList.size(); ++i) {
        if (!_slotList[i])
            continue;
        // With 6 slots and 4 rows, slots 0 to 3 are filled and 4 and 5 hidden; rows beyond the
        // last slot are not shown.
        const bool shown = i < rows.size();
        // Must come before Setup: a slot whose product grants nothing deactivates its own node
        // there, and activating it afterwards would bring it back.
        _slotList[i]->GetNode().SetActive(shown);
        if (shown)
            _slotList[i]->Setup(rows[i]->idx);
    }
    if (const Engine::Ref<Engine::UI::RectTransform> rect = GetComponent<Engine::UI::RectTransform>())
        Engine::UI::RebuildLayoutImmediate(*rect);
}

} // namespace Morvane::Template
