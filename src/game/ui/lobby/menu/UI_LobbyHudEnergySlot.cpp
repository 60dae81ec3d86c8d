/*
 * Keeps the HUD's energy maximum in step with the scene's energy service. Setup binds the service
 * through Initialize, writes the current maximum and passes the service to the recharge timer;
 * later changes arrive through the subscription to UpdateMaxEnergy. OnDisable drops that
 * subscription, so Setup or Initialize has to run again before the slot follows changes once more.
 */
#include "game/ui/lobby/menu/UI_LobbyHudEnergySlot.h"

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/services/IEnergyService.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"
#include "game/ui/toolkit/currency/UI_EnergyRechargeTimer.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyHudEnergySlot);

void UI_LobbyHudEnergySlot::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
}

void UI_LobbyHudEnergySlot::OnDisable()
{
    if (_energyService)
        _energyService->OnMaxEnergyChanged().Unsubscribe(this, &UI_LobbyHudEnergySlot::UpdateMaxEnergy);
}

void UI_LobbyHudEnergySlot::Initialize()
{
    // The old service must be left before the member is overwritten; afterwards OnDisable could no
    // longer reach that subscription.
    if (_energyService)
        _energyService->OnMaxEnergyChanged().Unsubscribe(this, &UI_LobbyHudEnergySlot::UpdateMaxEnergy);
    // Without a scene locator the service found earlier stays and is subscribed to again.
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        _energyService = locator->Get<IEnergyService>();
    if (_energyService)
        _energyService->OnMaxEnergyChanged().Subscribe(this, &UI_LobbyHudEnergySlot::UpdateMaxEnergy);
}

void UI_LobbyHudEnergySlot::Setup()
{
    Initialize();
    // Writes the maximum right away, so the text does not have to wait for a change event.
    UpdateMaxEnergy();
    if (_energyText)
        _energyText->SetCurrencyType(ECurrencyType::Energy);
    if (_rechargeTimer)
        _rechargeTimer->Setup(_energyService);
}

void UI_LobbyHudEnergySlot::UpdateMaxEnergy()
{
    if (!_energyService || !_energyText)
        return;
    const int max = _energyService->GetMaxEnergy();
    Engine::Log::Info("Energy", "[에너지최대] HUD 표기 갱신 = {}", max);
    _energyText->SetFormattedValue(max);
}

} // namespace Morvane::Template
