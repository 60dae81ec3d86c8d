/*
 * Passes the page's own currency list and panel flags to the HUD, overriding what the previous
 * page set there.
 */
#include "game/ui/lobby/menu/UI_LobbyPage_Base.h"

#include "game/ui/lobby/menu/IHudControl.h"

namespace Morvane::Template {

void UI_LobbyPage_Base::InitializeHUD(IHudControl& hud) const
{
    hud.UpdateCurrency(_hudCurrencyArray);
    hud.VisibleProfile(_hudVisibleProfile);
    hud.VisibleSettingMenu(_hudVisibleSettingMenu);
    hud.VisibleRanking(_hudVisibleRankingEnabled);
}

} // namespace Morvane::Template
