/*
 * Shows the products of one shop type in a fixed list of slots. Setup loads the table if needed,
 * InitializeSlot collects the row indices and ShowProducts spreads them over the slots and
 * rebuilds the layout. InitializeSlot is virtual, so a derived panel can choose other products and
 * still show them through ShowProducts.
 */
#include "game/ui/lobby/shop/UI_LobbyShopPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/ui/lobby/shop/UI_LobbyDailyShopSlot.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyShopPanel);

void UI_LobbyShopPanel::OnCreate()
{
    LoadSpec();
}

void UI_LobbyShopPanel::LoadSpec()
{
    // Called from OnCreate and Setup; a table that was not available is asked for again on the
    // next call.
    if (_specShop)
        return;
    if (const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specShop = specs->GetSpecData<SpecData_ShopDailyDeal>();
}

void UI_LobbyShopPanel::Setup()
{
    LoadSpec();
    InitializeSlot();
}

void UI_LobbyShopPanel::InitializeSlot()
{
    // Stays empty without a table or matching rows, and ShowProducts then hides the slots.
    std::vector<int> indices;
    if (_specShop)
        for (const SpecRow<ShopDailyDealData>& row : _specShop->GetShopTypeData(_shopType))
            indices.push_back(row->idx);
    ShowProducts(indices);
}

void UI_LobbyShopPanel::ShowProducts(const std::vector<int>& indices)
{
    for (size_t i = 0; i < _slotList.size(); ++i) {
        // An empty entry still uses up its position: with products 7, 8 and 9 and the second slot
        // missing, 8 is not shown and the third slot gets 9. Products beyond the last slot are
        // dropped as well.
        if (!_slotList[i])
            continue;
        const bool shown = i < indices.size();
        _slotList[i]->GetNode().SetActive(shown);
        if (shown)
            _slotList[i]->Setup(indices[i]);
    }
    // Once after the loop, since the number of active slots decides the size of the section.
    RebuildLayout();
}

void UI_LobbyShopPanel::RebuildLayout()
{
    if (const Engine::Ref<Engine::UI::RectTransform> rect = GetComponent<Engine::UI::RectTransform>())
        Engine::UI::RebuildLayoutImmediate(*rect);
}

} // namespace Morvane::Template
