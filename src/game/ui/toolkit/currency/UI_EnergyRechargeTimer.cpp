/*
 * Writes the remaining recharge time into a label from a cancellable loop. Setup and enabling both
 * go through StartLoop, which cancels the earlier loop before it begins the next, and disabling
 * cancels it for good. The text comes from the energy service on each pass, so the component
 * counts nothing itself.
 */
#include "game/ui/toolkit/currency/UI_EnergyRechargeTimer.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/services/IEnergyService.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_EnergyRechargeTimer);

void UI_EnergyRechargeTimer::Setup(Engine::Ref<IEnergyService> energyService)
{
    _energyService = std::move(energyService);
    StartLoop();
}

void UI_EnergyRechargeTimer::StartLoop()
{
    // Setup may come while the loop of OnEnable is running; without this cancel both would redraw
    // the same label.
    if (_timerCts)
        _timerCts->Cancel();
    // An inactive component just keeps the service; OnEnable starts the loop later.
    if (!IsActiveAndEnabled())
        return;
    _timerCts = Engine::CancellationSource::Linked({ DestroyToken() });
    LoopAsync(_timerCts->Token()).Forget();
}

void UI_EnergyRechargeTimer::OnDisable()
{
    if (_timerCts)
        _timerCts->Cancel();
    _timerCts.reset();
}

Engine::Task<> UI_EnergyRechargeTimer::LoopAsync(Engine::CancellationToken token)
{
    try {
        while (!token.IsCancellationRequested()) {
            Redraw();
            co_await Engine::Delay(1.0, token);
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

std::string UI_EnergyRechargeTimer::Format(int64_t remainingSeconds)
{
    // Minutes do not roll over into hours: 125 gives "02:05" and 3725 gives "62:05".
    return fmt::format("{:02}:{:02}", remainingSeconds / 60, remainingSeconds % 60);
}

void UI_EnergyRechargeTimer::Redraw()
{
    if (!_energyService || !_timerText)
        return;
    const int64_t remaining = _energyService->GetRemainingRechargeTime();
    if (remaining < 1 || _energyService->IsEnergyFull())
        _timerText->SetText("");
    else
        _timerText->SetText(Format(remaining));
}

} // namespace Morvane::Template
