#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"

#include <cstdint>
#include <memory>

namespace Morvane::Template {

class SpecData_CurrencyDef;
class SpecData_HeroDef;
class SpecData_HeroUpgrade;
class UI_LobbyHeroInfo_ProfilePanelView;
class UserDataManager;

/// Draws the shown hero's name, level, picture (in its worn skin) and hero-stone progress, and keeps them in step
/// with the hero's level, the hero-stone balance and the skin it wears while enabled.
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
    void OnEnable() override;
    void OnDisable() override;

private:
    int BaseHeroIndex() const;
    void UpdateHeroImage();
    void UpdateHeroStone();
    void HandleHeroLevelChanged(const int& baseHeroIndex);
    void HandleCurrencyChanged(const int& index, const int64_t& amount);
    void HandleEquippedChanged(const int& baseHeroIndex, const int& skinIndex);

    Engine::Ref<UI_LobbyHeroInfo_ProfilePanelView> _view;
    HeroSkinAppearanceResolver _skinAppearance;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_HeroDef> _specHero;
    std::shared_ptr<SpecData_HeroUpgrade> _specHeroUpgrade;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    int _heroStoneIndex = 0;
    int _heroIndex = 0;
};

} // namespace Morvane::Template
