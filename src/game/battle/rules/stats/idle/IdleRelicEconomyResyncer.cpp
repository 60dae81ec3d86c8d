/*
 * Sends the local player's relic economy to the simulation when the two no longer match. `Resync`
 * builds the values from the current calculator, compares them with the verified frame and sends a
 * command only on a difference. It runs on relic growth and can be called directly after other
 * changes, such as a card taken.
 */
#include "game/battle/rules/stats/idle/IdleRelicEconomyResyncer.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/RelicEconomyConfigBuilder.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "lockstep/Frame.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

IdleRelicEconomyResyncer::IdleRelicEconomyResyncer(
    Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<StatCalculator> calculator)
    : IdleGrowthListener(std::move(growthService))
    , _calculator(std::move(calculator))
{
}

void IdleRelicEconomyResyncer::OnGrowthItemChanged(EIdleGachaCategory category, int)
{
    if (category == EIdleGachaCategory::Relic)
        Resync();
}

void IdleRelicEconomyResyncer::Resync()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const int32_t playerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    // Player indices start at 1 and the slot arrays at 0, so player 1 reads slot 0. An index
    // outside 1 to `SLOT_COUNT` has no slot and ends the call before any array is read.
    if (!frame || playerIndex < 1 || playerIndex > RelicEconomyConfigBuilder::SLOT_COUNT || !_calculator)
        return;
    std::optional<RelicEconomyConfigCommand> command = RelicEconomyConfigBuilder::TryBuild(*_calculator, -1);
    // When no command can be built nothing is sent, and the simulation keeps the values it has.
    if (!command)
        return;
    const auto slot = static_cast<size_t>(playerIndex - 1);
    // The comparison is with the verified frame, not with the last command sent: a second call
    // before the first command has taken effect there sends again.
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    // For a configured slot the simulation re-applies only these five; the coin values are not compared.
    if (command->SlowRate == globals.RelicSlowRate[slot] && command->CommanderRange == globals.RelicCommanderRange[slot]
        && command->EvasionChance == globals.RelicEvasionChance[slot]
        && command->StoneAutoCastInterval == globals.RelicStoneAutoCastInterval[slot]
        && command->CoinScaledAttackRate == globals.RelicCoinScaledAttackRate[slot])
        return;
    UnitOpCommandSender::Send(std::make_unique<RelicEconomyConfigCommand>(*command));
}

} // namespace Morvane::Template
