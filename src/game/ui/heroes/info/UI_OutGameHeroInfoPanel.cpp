/*
 * Gives the shown hero to the profile and level-up panels and redraws both together. The hero
 * model is looked up on demand and kept, and its level event is heard only between enable and
 * disable. Index 0 means no hero is chosen yet and holds back the redraws on tab return and level
 * change.
 */
#include "game/ui/heroes/info/UI_OutGameHeroInfoPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/ui/heroes/info/UI_LobbyHeroInfo_ProfilePanel.h"
#include "game/ui/heroes/info/UI_LobbyHeroInfo_UpgradePanel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_OutGameHeroInfoPanel);

void UI_OutGameHeroInfoPanel::EnsureInitialized()
{
    // Looks the model up only until it is found, so repeated calls cost little and a failed lookup
    // is tried again.
    if (!_userHeroModel)
        if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
            _userHeroModel = data->UserHeroModel();
}

void UI_OutGameHeroInfoPanel::OnEnable()
{
    EnsureInitialized();
    if (_userHeroModel)
        _userHeroModel->OnHeroLevelChanged.Subscribe(this, &UI_OutGameHeroInfoPanel::HandleHeroLevelChanged);
}

void UI_OutGameHeroInfoPanel::OnDisable()
{
    if (_userHeroModel)
        _userHeroModel->OnHeroLevelChanged.Unsubscribe(this, &UI_OutGameHeroInfoPanel::HandleHeroLevelChanged);
}

void UI_OutGameHeroInfoPanel::SetHero(int heroIndex)
{
    EnsureInitialized();
    _heroIndex = heroIndex;
    RefreshAll();
}

void UI_OutGameHeroInfoPanel::RefreshAll()
{
    if (_profilePanel) {
        _profilePanel->SetHeroIndex(_heroIndex);
        _profilePanel->UpdateAll();
    }
    if (_upgradePanel)
        _upgradePanel->Setup(_heroIndex);
}

void UI_OutGameHeroInfoPanel::RefreshOnTabReturn()
{
    if (_heroIndex == 0)
        return;
    EnsureInitialized();
    RefreshAll();
}

// The index in the event is ignored, so another hero's level-up also redraws the shown one.
void UI_OutGameHeroInfoPanel::HandleHeroLevelChanged(const int&)
{
    if (_heroIndex != 0)
        RefreshAll();
}

} // namespace Morvane::Template
