#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Morvane::Template {

class SpecData_CurrencyDef;
class SpecData_HeroDef;
class SpecData_HeroUpgrade;
class UI_LobbyHeroInfo_ProfilePanelView;
class UserDataManager;

/// Draws the shown hero's name, level, picture and hero-stone progress.
class UI_LobbyHeroInfo_ProfilePanel final : public Engine::Component {
public:
    FIELDS(UI_LobbyHeroInfo_ProfilePanel, _view)

    void Setup(int heroIndex)
    {
        _heroIndex = heroIndex;
        UpdateAll();
    }
    void SetHeroIndex(int heroIndex) { _heroIndex = heroIndex; }
    void UpdateAll();

protected:
    void OnCreate() override;

private:
    Engine::Ref<UI_LobbyHeroInfo_ProfilePanelView> _view;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_HeroDef> _specHero;
    std::shared_ptr<SpecData_HeroUpgrade> _specHeroUpgrade;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    int _heroStoneIndex = 0;
    int _heroIndex = 0;
};

} // namespace Morvane::Template
