// The per-tick systems of player resources: start resources, spends, grants, upgrades and relic effects.

#include "simulation/CommandPolling.h"
#include "simulation/commands/GrantResourceCommand.h"
#include "simulation/commands/InGameUpgradeCommand.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"
#include "simulation/commands/SpendResourceCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/resources/GrantResourceSystem.h"
#include "simulation/systems/resources/InGameUpgradeSystem.h"
#include "simulation/systems/resources/PlayerResourceFallbackInitSystem.h"
#include "simulation/systems/resources/PlayerResourceInitSystem.h"
#include "simulation/systems/resources/RelicEconomyConfigSystem.h"
#include "simulation/systems/resources/SpendResourceSystem.h"
#include "simulation/systems/slots/SwitchSlotControlSystem.h"

namespace {

using Mutation = PlayerResourceMutation;

// A kind of 0 means coin and any other value magic stone; Take splits them the same way.
Fixed Balance(const Frame& frame, int32_t slot, uint8_t kind)
{
    return kind != 0 ? Mutation::ReadMagicStone(frame, slot) : Mutation::ReadCoin(frame, slot);
}

// Does not look at the balance, so callers must have compared the amount with Balance first.
void Take(Frame& frame, int32_t slot, uint8_t kind, int64_t amount)
{
    if (kind != 0)
        Mutation::AddMagicStone(frame, slot, -Fixed::FromInt(amount));
    else
        Mutation::AddCoin(frame, slot, -Fixed::FromInt(amount), Mutation::SOURCE_NORMAL);
}

/// p, or an explicitly named slot that must be a bot slot; -1 when the named slot is not.
int32_t ResolveBotTarget(const Frame& frame, int32_t p, int32_t target)
{
    // A negative target stands for the sender's own slot. Naming that slot by number is refused
    // unless it is in bot mode.
    if (target < 0)
        return p;
    if (!Mutation::IsValidSlot(target)
        || Mutation::ReadSlotControlMode(frame, target) != SwitchSlotControlSystem::MODE_BOT)
        return -1;
    return target;
}

} // namespace

void PlayerResourceInitSystem::OnPlayerAdded(Frame& frame, int32_t player)
{
    // Once the first-tick setup has run, a joining player keeps the balances the slot already has.
    if (Globals(frame).IsResourceInitialized == 0)
        PlayerResourceInit::InitializeSlotIfEmpty(frame, player);
    PlayerResourceInit::BroadcastAllSlots(frame);
}

void PlayerResourceFallbackInitSystem::Update(Frame& frame)
{
    auto& g = Globals(frame);
    if (g.IsResourceInitialized != 0)
        return;
    const auto& config = frame.Config<RuntimeConfig>();
    const int32_t slots = config.IsPvpMode ? 4 : 2;
    for (int32_t slot = 0; slot < slots; ++slot) {
        // These writes replace the balances instead of adding to them, so they have to come before
        // any grant or spend, whose effect would otherwise be lost.
        Mutation::WriteCoin(frame, slot, Fixed::FromInt(config.StartCoin));
        Mutation::WriteMagicStone(frame, slot, Fixed::FromInt(config.StartMagicStone));
        Mutation::WritePvpBattlePoint(frame, slot, Fixed::FromInt(config.StartPvpBattlePoint));
        Mutation::WriteSlotControlMode(frame, slot, SwitchSlotControlSystem::MODE_HUMAN);
    }
    // The flag makes this run once and also stops OnPlayerAdded from initializing slots
    // afterwards.
    g.IsResourceInitialized = 1;
    PlayerResourceInit::BroadcastAllSlots(frame);
}

void SpendResourceSystem::Update(Frame& frame)
{
    ForEachCommand<SpendResourceCommand>(frame, [&](int32_t p, const SpendResourceCommand& command) {
        // Only commands with a request id get a reply; with id 0 a spend is carried out or refused
        // silently.
        const auto answer = [&](int32_t slot, bool accepted, uint8_t reason) {
            if (command.RequestId != 0)
                FrameEvents(frame).ResourceSpendResolved(
                    slot, command.RequestId, command.ResourceKind, command.Amount, accepted ? 1 : 0, reason);
        };
        // Nothing to pay counts as success. This comes before the slot is resolved, so it is
        // accepted even where the gate would refuse a real spend.
        if (command.Amount <= 0) {
            answer(p, true, uint8_t(ResourceSpendResolveReason::NONE));
            return;
        }
        const int32_t slot = ResolveBotTarget(frame, p, command.TargetGlobalSlot);
        if (slot < 0 || PvpMatchUtility::IsInputBlocked(frame, slot)) {
            // When no slot could be resolved, the refusal is addressed to the sender.
            answer(slot < 0 ? p : slot, false, uint8_t(ResourceSpendResolveReason::GATE));
            return;
        }
        // Only whole units can be spent: a balance of 9.8 covers 9 but not 10.
        if (command.Amount > Balance(frame, slot, command.ResourceKind).FloorToInt()) {
            answer(slot, false, uint8_t(ResourceSpendResolveReason::INSUFFICIENT));
            return;
        }
        Take(frame, slot, command.ResourceKind, command.Amount);
        answer(slot, true, uint8_t(ResourceSpendResolveReason::NONE));
    });
}

void GrantResourceSystem::Update(Frame& frame)
{
    ForEachCommand<GrantResourceCommand>(frame, [&](int32_t p, const GrantResourceCommand& command) {
        // Each part is tested by itself, so a negative one cannot hide behind a larger positive
        // one and a grant does not lower a balance.
        if (command.Amount < 0 || command.AmountBp < 0)
            return;
        // Whole units and basis points add up, with 10000 to the unit: 3 and 5000 give 3.5.
        const Fixed amount = Fixed::FromInt(command.Amount) + BpToFixed(command.AmountBp);
        if (amount.Raw == 0)
            return;
        const int32_t slot = BotProxySlotRule::ResolveTargetSlot(frame, p, command.ActorLane);
        if (slot < 0)
            return;
        if (command.ResourceKind != 0)
            Mutation::AddMagicStone(frame, slot, amount);
        else
            Mutation::AddCoin(frame, slot, amount, Mutation::SOURCE_NORMAL);
    });
}

void InGameUpgradeSystem::Update(Frame& frame)
{
    ForEachCommand<InGameUpgradeCommand>(frame, [&](int32_t p, const InGameUpgradeCommand& command) {
        // Levels stop at 255 because they are stored in one byte.
        if (command.UpgradeType < 1 || command.UpgradeType > 7 || command.NewLevel < 1 || command.NewLevel > 255
            || command.Cost < 0)
            return;
        const int32_t slot = ResolveBotTarget(frame, p, command.TargetGlobalSlot);
        if (slot < 0 || PvpMatchUtility::IsInputBlocked(frame, slot))
            return;
        // Each slot has a run of UPGRADE_TYPE_COUNT entries, and the type, which starts at 1, is
        // added without shifting it to 0.
        const int32_t index = slot * MatchGlobals::UPGRADE_TYPE_COUNT + command.UpgradeType;
        if (index < 0 || index >= MatchGlobals::UPGRADE_ARRAY_LENGTH)
            return;
        auto& level = Globals(frame).InGameUpgradeLevels[size_t(index)];
        // Only the next level can be bought, and a stored 0 counts as level 1: 0 accepts level 2,
        // and 4 accepts level 5. A repeated command therefore fails here instead of charging
        // twice.
        if (command.NewLevel != std::max<int32_t>(level, 1) + 1)
            return;
        // A free upgrade skips the balance check. Payment comes after the other checks, so a
        // refused upgrade costs nothing.
        if (command.Cost >= 1) {
            if (command.Cost > Balance(frame, slot, command.ResourceKind).FloorToInt())
                return;
            Take(frame, slot, command.ResourceKind, command.Cost);
        }
        level = uint8_t(command.NewLevel);
        FrameEvents(frame).PlayerInGameUpgradeChanged(slot, command.UpgradeType, command.NewLevel);
    });
}

void RelicEconomyConfigSystem::Update(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    ForEachCommand<RelicEconomyConfigCommand>(frame, [&](int32_t p, const RelicEconomyConfigCommand& command) {
        const int32_t lane = PvpMatchUtility::ResolveActorLane(frame, p, command.ActorLane);
        if (lane < 0 || lane > 3)
            return;
        auto& g = Globals(frame);
        const size_t l = size_t(lane);
        // These five values may be replaced by a later command, unlike the one-time grants further
        // down.
        const auto storeContinuous = [&] {
            g.RelicSlowRate[l] = command.SlowRate;
            g.RelicCommanderRange[l] = command.CommanderRange;
            g.RelicEvasionChance[l] = command.EvasionChance;
            g.RelicStoneAutoCastInterval[l] = command.StoneAutoCastInterval;
            g.RelicCoinScaledAttackRate[l] = command.CoinScaledAttackRate;
        };
        // A repeated command must not pay the start coin and extra lives again. In idle mode it
        // still refreshes the continuous values; in other modes it is ignored.
        if (g.RelicEconomyConfigured[l] != 0) {
            if (config.IsIdleMode)
                storeContinuous();
            return;
        }
        const bool dungeon = config.IsDungeonMode;
        // Dungeon mode zeroes the coin and lucky stone effects but keeps the continuous ones.
        g.RelicStartCoin[l] = dungeon ? 0 : command.StartCoin;
        g.RelicWaveCoinBonusBp[l] = dungeon ? 0 : command.WaveCoinBonusBp;
        g.RelicWaveCoinInterestBp[l] = dungeon ? 0 : command.WaveCoinInterestBp;
        g.RelicWaveLuckyStone[l] = dungeon ? 0 : command.WaveLuckyStoneBp;
        g.RelicKillCoinBonusBp[l] = dungeon ? 0 : command.KillCoinBonusBp;
        g.RelicCriticalCoinChance[l] = dungeon ? Fixed::Zero() : command.CriticalCoinChance;
        g.RelicCriticalCoinAmount[l] = dungeon ? 0 : command.CriticalCoinAmount;
        storeContinuous();
        g.RelicStoneAutoCastTimer[l] = Fixed::Zero();
        // Set before the early returns below, so a lane that gets no start coin or extra lives
        // also counts as configured.
        g.RelicEconomyConfigured[l] = 1;
        if (dungeon)
            return;
        if (command.StartCoin >= 1)
            Mutation::AddCoin(frame, lane, command.StartCoin, Mutation::SOURCE_RELIC);
        if (command.CoopExtraLifeBp < 1)
            return;
        if (config.IsPvpMode) {
            // In PvP the lives belong to one lane and fractions are dropped: 25000 gives 2 lives,
            // 9999 gives none.
            const int64_t lives = command.CoopExtraLifeBp / 10000;
            if (lives < 1)
                return;
            // The unsigned sum wraps on overflow, where a signed one would be undefined behaviour.
            // Current and maximum lives rise by the same number.
            g.PvpLaneMaxLife[l] = int32_t(uint32_t(g.PvpLaneMaxLife[l]) + uint32_t(lives));
            g.PvpLaneLife[l] = int32_t(uint32_t(g.PvpLaneLife[l]) + uint32_t(lives));
            FrameEvents(frame).PvpLaneLifeChangedEvent(lane, g.PvpLaneLife[l], g.PvpLaneMaxLife[l], g.PvpLaneShield[l]);
            return;
        }
        // Outside PvP the life total is shared, so fractions add up across slots: two slots with
        // 5000 each move the sum from 0 to 0.5 and then to 1, and only the second one brings a
        // life.
        const int64_t before = g.RelicExtraLifeAccum.FloorToInt();
        g.RelicExtraLifeAccum += BpToFixed(command.CoopExtraLifeBp);
        const int64_t growth = g.RelicExtraLifeAccum.FloorToInt() - before;
        if (growth <= 0)
            return;
        g.MaxLife = int32_t(uint32_t(g.MaxLife) + uint32_t(growth));
        g.CurrentLife = int32_t(uint32_t(g.CurrentLife) + uint32_t(growth));
        FrameEvents(frame).LifeChangedEvent(g.CurrentLife, g.CurrentShield, g.MaxLife);
    });
}
