/*
 * Runs the local player's bounty cooldown down and then shows a bubble for a set time. A flow
 * starts either from the channel's cooldown event or, after enabling, from a startup check that
 * waits for the battle to be ready and reads the remaining time. An event that comes first ends
 * the check. Both ways go through RestartFlow, which cancels the previous flow, and disabling
 * cancels whatever is running.
 */
#include "game/ui/battle/UI_BountyReadyBubble.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/BountyCooldownHelper.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_BountyReadyBubble);

namespace {
constexpr double StartupCheckSeconds = 5.0; // real time
}

void UI_BountyReadyBubble::OnCreate()
{
    _bountyEventChannel = EventHub::Instance()->GetEvent<BountyEventChannel>();
    SetBubbleVisible(false);
}

void UI_BountyReadyBubble::OnEnable()
{
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyCooldownStarted.Subscribe(this, &UI_BountyReadyBubble::HandleCooldownStarted);
    _flowStartedByEvent = false;
    if (_initCheckCts)
        _initCheckCts->Cancel();
    _initCheckCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    StartupCheckAsync(_initCheckCts->Token()).Forget();
}

void UI_BountyReadyBubble::OnDisable()
{
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyCooldownStarted.Unsubscribe(this, &UI_BountyReadyBubble::HandleCooldownStarted);
    if (_initCheckCts)
        _initCheckCts->Cancel();
    if (_flowCts)
        _flowCts->Cancel();
    SetBubbleVisible(false);
}

void UI_BountyReadyBubble::OnDestroy()
{
    if (_initCheckCts)
        _initCheckCts->Cancel();
    if (_flowCts)
        _flowCts->Cancel();
}

void UI_BountyReadyBubble::SetBubbleVisible(bool visible)
{
    if (_bubbleObject)
        _bubbleObject->SetActive(visible);
}

void UI_BountyReadyBubble::HandleCooldownStarted(const float& coolTime)
{
    _flowStartedByEvent = true;
    RestartFlow(coolTime);
}

void UI_BountyReadyBubble::RestartFlow(float remain)
{
    if (_flowCts)
        _flowCts->Cancel();
    _flowCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    // A cancelled flow returns without hiding the bubble, so it is hidden here before the new
    // countdown.
    SetBubbleVisible(false);
    FlowAsync(remain, _flowCts->Token()).Forget();
}

Engine::Task<> UI_BountyReadyBubble::FlowAsync(float remain, Engine::CancellationToken token)
{
    try {
        // The countdown runs on GameSpeedHelper's delta, while the bubble itself is timed in real
        // time. A remaining time of 0 or less skips the loop and shows the bubble at once.
        while (remain > 0) {
            co_await Engine::NextFrame(token);
            remain -= GameSpeedHelper::DeltaTime();
        }
        SetBubbleVisible(true);
        // The duration is cut to whole milliseconds: 3 gives 3000 and then 3.0 seconds.
        co_await Engine::DelayRealtime(static_cast<int>(_showDuration * 1000) / 1000.0, token);
        SetBubbleVisible(false);
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
}

Engine::Task<> UI_BountyReadyBubble::StartupCheckAsync(Engine::CancellationToken token)
{
    const double deadline = Engine::Time::RealTime() + StartupCheckSeconds;
    while (true) {
        // Tested again on every frame, so a cooldown event during the wait takes precedence and
        // its flow is not restarted from here.
        if (token.IsCancellationRequested() || Engine::Time::RealTime() > deadline || _flowStartedByEvent)
            co_return;
        if (LocalPlayerSlotResolver::IsResolved() && QuantumViewFrame::RunningGame()
            && QuantumViewFrame::VerifiedOrPredicted())
            break;
        if (!co_await Engine::NextFrame(token).SuppressCancellation())
            co_return;
    }
    // Player indices count from 1 and slots from 0: player 1 is slot 0, while an index of 0 gives
    // -1 and starts nothing.
    const int32_t slot = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    if (slot >= 0)
        RestartFlow(BountyCooldownHelper::GetCooldownRemainSeconds(slot));
}

} // namespace Morvane::Template
