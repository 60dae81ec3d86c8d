#pragma once

#include "engine/base/DateTime.h"
#include "game/ui/lobby/menu/UI_LobbyPage_Base.h"

namespace Morvane::Template {

class TimeEventChannel;
class UI_LobbyDailyShopPanel;
class UI_LobbyGemShopPanel;
class UI_LobbyShopPackagePanel;
class UI_LobbyShopPanel;
class UserDataManager;

/// The lobby's shop tab: the daily shop, the gem shop, the packages on sale and the product sections, stacked and
/// set up in a fixed order, and set up again when the day changes so that the daily reset shows at once.
class UI_LobbyPage_Shop final : public UI_LobbyPage_Base {
    FIELDS(UI_LobbyPage_Shop, _dailyShop, _goldShop, _heroStoneShop, _gemShop, _packageShop, _abilityShop,
        _abilityUpgradeShop)

public:
    void Initialize() override;
    void Setup() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeServices();
    void HandleDateChanged(const Engine::DateTime& time);

    Engine::Ref<UI_LobbyDailyShopPanel> _dailyShop;
    Engine::Ref<UI_LobbyShopPanel> _goldShop;
    Engine::Ref<UI_LobbyShopPanel> _heroStoneShop;
    Engine::Ref<UI_LobbyGemShopPanel> _gemShop;
    Engine::Ref<UI_LobbyShopPackagePanel> _packageShop;
    Engine::Ref<UI_LobbyShopPanel> _abilityShop;
    Engine::Ref<UI_LobbyShopPanel> _abilityUpgradeShop;
    Engine::DateTime _appliedResetDate = Engine::DateTime::MinValue();
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
