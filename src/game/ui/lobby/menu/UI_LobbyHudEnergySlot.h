#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class IEnergyService;
class UI_CurrencyText;
class UI_EnergyRechargeTimer;
class UserDataManager;

/// The HUD's energy: the amount against its maximum and the time to the next point.
class UI_LobbyHudEnergySlot final : public Engine::Component {
    FIELDS(UI_LobbyHudEnergySlot, _energyText, _rechargeTimer)

public:
    /// Takes the energy service of the scene and follows its maximum; repeated calls keep one subscription.
    void Initialize();
    void Setup();
    void UpdateMaxEnergy();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_CurrencyText> _energyText;
    Engine::Ref<UI_EnergyRechargeTimer> _rechargeTimer;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IEnergyService> _energyService;
};

} // namespace Morvane::Template
