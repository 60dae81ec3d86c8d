#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class UI_LobbyHeroInfo_ProfilePanel;
class UI_LobbyHeroInfo_UpgradePanel;
class UserDataManager;
class UserHeroModel;

/// The hero info's main tab: the panels that draw the shown hero, redrawn together, also whenever any hero's level
/// changes.
class UI_OutGameHeroInfoPanel final : public Engine::Component {
public:
    FIELDS(UI_OutGameHeroInfoPanel, _profilePanel, _upgradePanel)

    void SetHero(int heroIndex);
    void SetHeroIndex(int heroIndex) { _heroIndex = heroIndex; }
    void RefreshAll();
    void RefreshOnTabReturn();
    void EnsureInitialized();
    int HeroIndex() const noexcept { return _heroIndex; }

protected:
    void OnCreate() override { EnsureInitialized(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleHeroLevelChanged(const int& heroIndex);

    Engine::Ref<UI_LobbyHeroInfo_ProfilePanel> _profilePanel;
    Engine::Ref<UI_LobbyHeroInfo_UpgradePanel> _upgradePanel;
    Engine::Ref<UserHeroModel> _userHeroModel;
    int _heroIndex = 0;
};

} // namespace Morvane::Template
