/*
 * Keeps the hero index even without a panel; with one, the panel finds its model, takes the index
 * and redraws, in that order.
 */
#include "game/ui/heroes/info/UI_OutGameHeroInfoPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/heroes/info/UI_OutGameHeroInfoPanel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_OutGameHeroInfoPopupController);

void UI_OutGameHeroInfoPopupController::SetIndex(int heroIndex)
{
    _heroIndex = heroIndex;
    if (!_infoPanel)
        return;
    _infoPanel->EnsureInitialized();
    _infoPanel->SetHeroIndex(heroIndex);
    _infoPanel->RefreshAll();
}

} // namespace Morvane::Template
