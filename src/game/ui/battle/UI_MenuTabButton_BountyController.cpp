/*
 * Shows a cooldown on a menu tab as a number and a fill that shrink each frame, and swaps them for
 * the notification object when the time is up. A cooldown starts from the channel's event or from
 * a check at registration that picks up one already running. Both paths go through StartCooldown,
 * which replaces any countdown in progress, so one set of remaining and total times is enough.
 */
#include "game/ui/battle/UI_MenuTabButton_BountyController.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Rounding.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/battle/rules/BountyCooldownHelper.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuTabButton_BountyController);

namespace {
constexpr double StartupCheckSeconds = 5.0; // real time
}

void UI_MenuTabButton_BountyController::OnCreate()
{
    UI_MenuTabButtonController::OnCreate();
    _bountyEventChannel = EventHub::Instance()->GetEvent<BountyEventChannel>();
    SetCooldownVisible(false);
}

void UI_MenuTabButton_BountyController::OnDestroy()
{
    if (_cooldownCts)
        _cooldownCts->Cancel();
    _cooldownCts.reset();
}

void UI_MenuTabButton_BountyController::SetCooldownVisible(bool visible)
{
    if (_cooldownPanel)
        _cooldownPanel->SetActive(visible);
    if (_cooldownLabel)
        _cooldownLabel->SetActive(visible);
    if (_cooldownText)
        _cooldownText->GetNode().SetActive(visible);
    // The notification object is the opposite of the cooldown parts: it shows exactly when they
    // are hidden.
    if (_notiObject)
        _notiObject->SetActive(!visible);
}

void UI_MenuTabButton_BountyController::RegisterEvent()
{
    UI_MenuTabButtonController::RegisterEvent();
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyCooldownStarted.Subscribe(
            this, &UI_MenuTabButton_BountyController::HandleCooldownStarted);
    // A cooldown that began before this subscription raised its event unheard, so the remaining
    // time is asked for once.
    StartupCheckAsync().Forget();
}

void UI_MenuTabButton_BountyController::UnregisterEvent()
{
    UI_MenuTabButtonController::UnregisterEvent();
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyCooldownStarted.Unsubscribe(
            this, &UI_MenuTabButton_BountyController::HandleCooldownStarted);
}

void UI_MenuTabButton_BountyController::HandleCooldownStarted(const float& coolTime)
{
    StartCooldown(coolTime);
}

void UI_MenuTabButton_BountyController::StartCooldown(float coolTime)
{
    // The old countdown is cancelled before the shared times change; two loops subtracting from
    // the same remainder would make it run too fast.
    if (_cooldownCts)
        _cooldownCts->Cancel();
    _cooldownCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    _cooldownRemain = coolTime;
    _cooldownTotal = coolTime;
    SetCooldownVisible(true);
    // The first number is drawn here, because the countdown writes text only when the whole second
    // changes.
    UpdateCooldownText(Engine::CeilToInt(_cooldownRemain));
    UpdateCooldownFill();
    CountdownAsync(_cooldownCts->Token()).Forget();
}

void UI_MenuTabButton_BountyController::UpdateCooldownText(int32_t seconds)
{
    if (_cooldownText)
        _cooldownText->SetText(Engine::FormatNumber(seconds));
}

void UI_MenuTabButton_BountyController::UpdateCooldownFill()
{
    if (!_cooldownFillImage)
        return;
    // The test on the total avoids a division by zero. With 1.9 of 2.5 seconds left the fill is
    // 0.76.
    _cooldownFillImage->SetFillAmount(
        _cooldownTotal > 0 ? std::clamp(_cooldownRemain / _cooldownTotal, 0.0f, 1.0f) : 0);
}

Engine::Task<> UI_MenuTabButton_BountyController::CountdownAsync(Engine::CancellationToken token)
{
    int32_t shown = Engine::CeilToInt(_cooldownRemain);
    try {
        while (_cooldownRemain > 0) {
            co_await Engine::NextFrame(token);
            _cooldownRemain = std::max(_cooldownRemain - GameSpeedHelper::DeltaTime(), 0.0f);
            UpdateCooldownFill();
            // Rounding up makes 1.9 seconds read as 2, and 0 appears only when nothing is left.
            // The fill moves every frame, the text once per second step.
            const int32_t seconds = Engine::CeilToInt(_cooldownRemain);
            if (seconds != shown) {
                shown = seconds;
                UpdateCooldownText(seconds);
            }
        }
    } catch (const Engine::OperationCanceled&) {
        co_return; // a newer cooldown or the tab's end: the badge stays as it is
    }
    // Reached only when the time has run out. A cancelled countdown returns above, so it cannot
    // hide the display of the one that replaced it.
    SetCooldownVisible(false);
}

Engine::Task<> UI_MenuTabButton_BountyController::StartupCheckAsync()
{
    const double deadline = Engine::Time::RealTime() + StartupCheckSeconds;
    while (true) {
        // Measured in real time, so game speed does not stretch the wait. After the deadline only
        // the channel's event can start a cooldown.
        if (IsDestroyed() || Engine::Time::RealTime() > deadline)
            co_return;
        // The player's slot, a running game and a frame to read must all be present before the
        // remainder can be queried.
        if (LocalPlayerSlotResolver::IsResolved() && QuantumViewFrame::RunningGame()
            && QuantumViewFrame::VerifiedOrPredicted())
            break;
        co_await Engine::NextFrame(DestroyToken());
    }
    // Player numbers start at one and slots at zero: player 1 gives slot 0, while a number of 0 or
    // less ends the check.
    const int32_t slot = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    if (slot < 0)
        co_return;
    const float remain = BountyCooldownHelper::GetCooldownRemainSeconds(slot);
    if (remain > 0)
        StartCooldown(remain);
}

} // namespace Morvane::Template
