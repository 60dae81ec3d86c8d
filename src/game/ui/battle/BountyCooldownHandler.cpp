/*
 * Runs a cooldown as a coroutine that subtracts game time each frame and updates the slots when
 * the whole second changes. The coroutine is static and works on a shared state instead of the
 * handler, so it can unwind after the handler is gone. Starting again cancels the previous run
 * first, as both would count the same state down.
 */
#include "game/ui/battle/BountyCooldownHandler.h"

#include "engine/base/Rounding.h"
#include "engine/base/Waits.h"
#include "game/battle/rules/BountyCooldownHelper.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/ui/toolkit/EToastType.h"

#include <algorithm>

namespace Morvane::Template {

BountyCooldownHandler::~BountyCooldownHandler()
{
    // Set before the cancel, so a countdown unwinding from it can no longer reach the slot list,
    // which is held by reference.
    _state->alive = false;
    Dispose();
}

void BountyCooldownHandler::StartCooldown(float coolTime, Engine::CancellationToken destroyToken)
{
    if (_cooldownCts)
        _cooldownCts->Cancel();
    _cooldownCts.emplace();
    _state->cooldownRemain = coolTime;
    _state->isCooling = true;
    // Shown at once, without waiting for the first frame.
    UpdateSlots(true, Engine::CeilToInt(coolTime));
    CountdownAsync(_state, Engine::CancellationSource::Linked({ _cooldownCts->Token(), destroyToken })).Forget();
}

void BountyCooldownHandler::RestoreFromSimulation(int globalSlot, Engine::CancellationToken destroyToken)
{
    if (globalSlot < 0)
        return;
    const float remain = BountyCooldownHelper::GetCooldownRemainSeconds(globalSlot);
    if (remain > 0)
        StartCooldown(remain, std::move(destroyToken));
}

bool BountyCooldownHandler::RefuseWhileCooling(const Engine::Ref<ToastEventChannel>& toasts) const
{
    if (!IsCooling())
        return false;
    // The refusal holds even when there is no channel to show the toast.
    if (toasts)
        toasts->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, CoolingToastKey, {});
    return true;
}

Engine::Task<> BountyCooldownHandler::CountdownAsync(std::shared_ptr<State> state, Engine::CancellationSource linked)
{
    const Engine::CancellationToken token = linked.Token();
    // Same rounding as in StartCooldown, so the first value is not sent twice.
    int shown = Engine::CeilToInt(state->cooldownRemain);
    try {
        while (state->cooldownRemain > 0) {
            co_await Engine::NextFrame(token);
            state->cooldownRemain -= GameSpeedHelper::DeltaTime();
            // Rounds up: 2.5 seconds shows 3, then 2 once 2.0 is reached. The clamp keeps a long
            // frame that overshoots zero from showing a negative number.
            const int seconds = Engine::CeilToInt(std::max(state->cooldownRemain, 0.0f));
            if (seconds != shown) {
                shown = seconds;
                state->UpdateSlots(true, seconds);
            }
        }
    } catch (const Engine::OperationCanceled&) {
        // A newer cooldown or the menu's end; only a finished cooldown clears the slots.
        if (!state->isCooling)
            state->UpdateSlots(false, 0);
        co_return;
    }
    // Cleared before the slots are told, so a slot that asks IsCooling meanwhile gets the new
    // answer.
    state->isCooling = false;
    state->UpdateSlots(false, 0);
}

void BountyCooldownHandler::State::UpdateSlots(bool cooling, int remainSeconds) const
{
    if (alive && visitSlots)
        visitSlots([&](IBountyCooldownSlot& slot) { slot.SetCooldown(cooling, remainSeconds); });
}

void BountyCooldownHandler::UpdateSlots(bool isCooling, int remainSeconds) const
{
    _state->UpdateSlots(isCooling, remainSeconds);
}

void BountyCooldownHandler::Dispose()
{
    if (_cooldownCts)
        _cooldownCts->Cancel();
    _cooldownCts.reset();
}

} // namespace Morvane::Template
