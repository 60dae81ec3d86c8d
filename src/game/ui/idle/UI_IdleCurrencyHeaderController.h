#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <cstdint>

namespace Morvane::Template {

class IIdleGrowthService;
class IIdleInGameUpgradeService;
class IIdleWallet;
class UI_InGameCurrencyHeaderView;
class UserInGameModel;

/// The battle HUD's currency header in the idle battle: the idle coin and gem of the wallet in place of the battle's
/// coin and magic stone, and the spells held against a capacity that idle upgrades and relics can raise.
class UI_IdleCurrencyHeaderController final : public Engine::Component {
public:
    FIELDS(UI_IdleCurrencyHeaderController, _view)

    void UpdateAll();
    void HandleCurrencyChanged(const int& currencyIdx, const int64_t& amount);
    void HandleSpellCountChanged(const int& current);
    void HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int& level);
    void HandleGrowthItemChanged(const EIdleGachaCategory& category, const int& index);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void RefreshSpellCount();

    Engine::Ref<UI_InGameCurrencyHeaderView> _view;
    Engine::Ref<IIdleWallet> _wallet;
    Engine::Ref<IIdleInGameUpgradeService> _upgradeService;
    Engine::Ref<IIdleGrowthService> _growthService;
    Engine::Ref<UserInGameModel> _userInGameModel;
    // Several relic changes in one frame cost one refresh, late in the frame.
    bool _isSpellCountDirty = false;
};

} // namespace Morvane::Template
