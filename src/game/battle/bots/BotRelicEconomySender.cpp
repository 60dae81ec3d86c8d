/*
 * Waits until the local player's slot is resolved, then builds one relic economy command from the
 * stats of a bot's lane and resends it until the lane reads as configured. A slot that counts as a
 * person's, a null calculator or a failed build ends the task without sending.
 */
#include "game/battle/bots/BotRelicEconomySender.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/RelicEconomyConfigBuilder.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/SlotOwnerRule.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "lockstep/Frame.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"

namespace Morvane::Template {

Engine::Task<> BotRelicEconomySender::SendAsync(
    Engine::Ref<StatCalculator> statCalculator, int botSlot, Engine::CancellationToken cancellation)
{
    co_await Engine::WaitUntil([] { return LocalPlayerSlotResolver::IsResolved(); }, cancellation);
    if (!IsBotOwnedSlot(botSlot) || !statCalculator)
        co_return;
    std::optional<RelicEconomyConfigCommand> command = RelicEconomyConfigBuilder::TryBuild(*statCalculator, botSlot);
    if (!command)
        co_return;
    command->ActorLane = botSlot;
    for (int attempt = 0; attempt < ATTEMPT_LIMIT; ++attempt) {
        // Checked before each send, so a lane that is already configured gets no further command.
        if (RelicEconomyConfigBuilder::IsConfigured(botSlot))
            co_return;
        // Send takes ownership of what it gets, so each attempt passes a fresh copy and the built
        // command stays usable.
        UnitOpCommandSender::Send(std::make_unique<RelicEconomyConfigCommand>(*command));
        co_await Engine::Delay(CONFIRM_INTERVAL_MS / 1000.0, cancellation);
    }
}

bool BotRelicEconomySender::IsBotOwnedSlot(int botSlot)
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    // The owner rule takes numbers one higher than the bot slot: slot 0 is asked about as 1.
    return frame && !SlotOwnerRule::IsHumanOwnedSlot(*frame, botSlot + 1);
}

} // namespace Morvane::Template
