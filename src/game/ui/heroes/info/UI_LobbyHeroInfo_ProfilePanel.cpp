/*
 * Fills the profile view from the hero tables and the player's models, and redraws the affected
 * part when a model reports a change. Setup stores the hero and draws everything, whereas
 * SetHeroIndex only stores it, so its caller must follow with UpdateAll. Model events are followed
 * only between OnEnable and OnDisable, and enabling draws nothing by itself. Level and skin events
 * are matched against the shown hero's base index, not against the shown index.
 */
#include "game/ui/heroes/info/UI_LobbyHeroInfo_ProfilePanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroUpgrade.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/heroes/info/UI_LobbyHeroInfo_ProfilePanelView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyHeroInfo_ProfilePanel);

void UI_LobbyHeroInfo_ProfilePanel::OnCreate()
{
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _userDataManager = global.Get<UserDataManager>();
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>()) {
        _specHero = specs->Manager()->GetSpecData<SpecData_HeroDef>();
        _specHeroUpgrade = specs->Manager()->GetSpecData<SpecData_HeroUpgrade>();
        _specCurrency = specs->Manager()->GetSpecData<SpecData_CurrencyDef>();
    }
    // HandleCurrencyChanged filters on this index and UpdateHeroStone reads the balance with it;
    // without the currency table it stays 0.
    if (_specCurrency)
        _heroStoneIndex = _specCurrency->ConvertType(ECurrencyType::HeroStone);
}

void UI_LobbyHeroInfo_ProfilePanel::OnEnable()
{
    if (!_userDataManager)
        return;
    if (const auto heroes = _userDataManager->UserHeroModel())
        heroes->OnHeroLevelChanged.Subscribe(this, &UI_LobbyHeroInfo_ProfilePanel::HandleHeroLevelChanged);
    if (const auto currency = _userDataManager->UserCurrencyModel())
        currency->OnCurrencyChanged.Subscribe(this, &UI_LobbyHeroInfo_ProfilePanel::HandleCurrencyChanged);
    if (const auto skins = _userDataManager->UserHeroSkinModel())
        skins->OnEquippedChanged.Subscribe(this, &UI_LobbyHeroInfo_ProfilePanel::HandleEquippedChanged);
}

void UI_LobbyHeroInfo_ProfilePanel::OnDisable()
{
    if (!_userDataManager)
        return;
    if (const auto heroes = _userDataManager->UserHeroModel())
        heroes->OnHeroLevelChanged.Unsubscribe(this, &UI_LobbyHeroInfo_ProfilePanel::HandleHeroLevelChanged);
    if (const auto currency = _userDataManager->UserCurrencyModel())
        currency->OnCurrencyChanged.Unsubscribe(this, &UI_LobbyHeroInfo_ProfilePanel::HandleCurrencyChanged);
    if (const auto skins = _userDataManager->UserHeroSkinModel())
        skins->OnEquippedChanged.Unsubscribe(this, &UI_LobbyHeroInfo_ProfilePanel::HandleEquippedChanged);
}

int UI_LobbyHeroInfo_ProfilePanel::BaseHeroIndex() const
{
    // Without the hero table the shown index stands in for its own base.
    return _specHero ? _specHero->GetBaseHeroIdx(_heroIndex) : _heroIndex;
}

void UI_LobbyHeroInfo_ProfilePanel::UpdateAll()
{
    if (!_view || !_specHero || !_userDataManager)
        return;
    // An index with no row leaves the view as it was, so name, level, picture and stones never mix
    // two heroes here.
    const SpecRow<HeroDefData> hero = _specHero->GetHeroData(_heroIndex);
    if (!hero)
        return;
    _view->UpdateHeroName(hero->NameLocalKey);
    _view->UpdateLevel(_userDataManager->UserHeroModel()->GetHeroLevel(_heroIndex));
    UpdateHeroImage();
    UpdateHeroStone();
}

void UI_LobbyHeroInfo_ProfilePanel::UpdateHeroImage()
{
    if (!_view || !_specHero)
        return;
    // With no icon key the previous picture stays in place.
    if (const std::optional<std::string> key = _skinAppearance.GetIconKey(_heroIndex, -1))
        _view->UpdateHeroImage(*key);
}

void UI_LobbyHeroInfo_ProfilePanel::UpdateHeroStone()
{
    if (!_view || !_userDataManager)
        return;
    const int level = _userDataManager->UserHeroModel()->GetHeroLevel(_heroIndex);
    // A missing upgrade table counts as the top level. This must be settled before the need is
    // read, because it keeps the row lookup below from going through a null table or past the last
    // level.
    const bool isMax = !_specHeroUpgrade || _specHeroUpgrade->IsMaxLevel(level);
    const int64_t need = isMax ? 0 : _specHeroUpgrade->GetUpgradeData(level)->HeroStone;
    _view->UpdateHeroStone(_userDataManager->UserCurrencyModel()->GetCurrencyAmount(_heroStoneIndex), need, isMax);
}

void UI_LobbyHeroInfo_ProfilePanel::HandleHeroLevelChanged(const int& baseHeroIndex)
{
    if (baseHeroIndex != BaseHeroIndex() || !_view || !_userDataManager)
        return;
    // The event names only the hero, so the level is read again from the model. The stones needed
    // depend on that level, so the bar is redrawn too.
    _view->UpdateLevel(_userDataManager->UserHeroModel()->GetHeroLevel(_heroIndex));
    UpdateHeroStone();
}

void UI_LobbyHeroInfo_ProfilePanel::HandleCurrencyChanged(const int& index, const int64_t&)
{
    // The amount in the event is not used, as UpdateHeroStone reads the balance itself.
    if (index == _heroStoneIndex)
        UpdateHeroStone();
}

void UI_LobbyHeroInfo_ProfilePanel::HandleEquippedChanged(const int& baseHeroIndex, const int&)
{
    if (baseHeroIndex == BaseHeroIndex())
        UpdateHeroImage();
}

} // namespace Morvane::Template
