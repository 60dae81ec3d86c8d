/*
 * Applies a page's HUD requests to the top bar. UpdateCurrency pairs the text slots with the
 * requested currencies by position, while energy gets a slot of its own. The other calls each
 * switch one panel, or do nothing where none is wired.
 */
#include "game/ui/lobby/menu/UI_LobbyHudController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/lobby/menu/UI_LobbyHudEnergySlot.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyHudController);

void UI_LobbyHudController::UpdateCurrency(const std::vector<ECurrencyType>& currencies)
{
    // Starts hidden and comes back only if the loop meets Energy, so a page without it does not
    // inherit the slot.
    if (_energySlot)
        _energySlot->GetNode().SetActive(false);
    // With four texts and {Energy, Gold, Gem}, text 0 gives way to the energy slot, texts 1 and 2
    // show Gold and Gem, and text 3 is hidden. Currencies beyond the last text are not shown.
    for (size_t i = 0; i < _currencyList.size(); ++i) {
        const Engine::Ref<UI_CurrencyText>& text = _currencyList[i];
        if (!text)
            continue;
        if (i >= currencies.size()) {
            text->GetNode().SetActive(false);
        } else if (currencies[i] == ECurrencyType::Energy) {
            text->GetNode().SetActive(false);
            if (_energySlot) {
                _energySlot->GetNode().SetActive(true);
                _energySlot->Setup();
            }
        } else {
            text->GetNode().SetActive(true);
            text->SetCurrencyType(currencies[i]);
        }
    }
}

void UI_LobbyHudController::VisibleProfile(bool visible)
{
    if (_profilePanel)
        _profilePanel->SetActive(visible);
}

void UI_LobbyHudController::VisibleSettingMenu(bool visible)
{
    if (_settingMenuPanel)
        _settingMenuPanel->SetActive(visible);
}

void UI_LobbyHudController::VisibleRanking(bool visible)
{
    if (_rankingPanel)
        _rankingPanel->SetActive(visible);
}

} // namespace Morvane::Template
