#include "game/ui/heroes/info/UI_LobbyHeroInfo_ProfilePanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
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
    if (_specCurrency)
        _heroStoneIndex = _specCurrency->ConvertType(ECurrencyType::HeroStone);
}

void UI_LobbyHeroInfo_ProfilePanel::UpdateAll()
{
    if (!_view || !_specHero || !_userDataManager)
        return;
    const SpecRow<HeroDefData> hero = _specHero->GetHeroData(_heroIndex);
    if (!hero)
        return;
    const int level = _userDataManager->UserHeroModel()->GetHeroLevel(_heroIndex);
    _view->UpdateHeroName(hero->NameLocalKey);
    _view->UpdateLevel(level);
    _view->UpdateHeroImage(hero->IconSpriteKey);
    const bool isMax = !_specHeroUpgrade || _specHeroUpgrade->IsMaxLevel(level);
    const int64_t need = isMax ? 0 : _specHeroUpgrade->GetUpgradeData(level)->HeroStone;
    _view->UpdateHeroStone(_userDataManager->UserCurrencyModel()->GetCurrencyAmount(_heroStoneIndex), need, isMax);
}

} // namespace Morvane::Template
