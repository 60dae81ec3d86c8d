/*
 * Handles two kinds of per-slot progress in the match globals: paid, random cell unlocks and
 * mission checkpoints. Each system polls its own commands, settles which slot a command acts for,
 * either the sender's or a bot's named by ActorLane, and then changes that slot's part of the
 * shared arrays. Cell unlocks answer with a result event, while mission checkpoints are stored
 * silently and read back through MissionCheckpointReader.
 */
#include "simulation/CommandPolling.h"
#include "simulation/commands/CellUnlockCommand.h"
#include "simulation/commands/MissionCheckpointCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/RuntimePlayer.h"
#include "simulation/systems/match/CellUnlockSystem.h"
#include "simulation/systems/match/MissionCheckpointSystem.h"
#include "simulation/systems/slots/SwitchSlotControlSystem.h"

#include <algorithm>

using Mutation = PlayerResourceMutation;

int32_t CellUnlockSystem::ResolveActorSlot(const Frame& frame, int32_t sender, int32_t actorLane)
{
    if (actorLane < 0)
        return sender;
    if (actorLane >= SLOT_COUNT || actorLane >= frame.PlayerCount())
        return -1;
    const auto* player = frame.GetPlayerData<RuntimePlayer>(actorLane);
    // Either sign of a bot is enough: the slot's control mode or the player data's own flag.
    // Missing player data is therefore no obstacle when the mode says bot.
    if (Mutation::ReadSlotControlMode(frame, actorLane) == SwitchSlotControlSystem::MODE_BOT
        || (player != nullptr && player->IsBot))
        return actorLane;
    return -1;
}

void CellUnlockSystem::TryUnlock(Frame& frame, int32_t sender, const CellUnlockCommand& command)
{
    const int32_t slot = ResolveActorSlot(frame, sender, command.ActorLane);
    if (slot < 0 || slot >= SLOT_COUNT)
        return;
    auto& g = Globals(frame);
    FrameEvents events(frame);
    const auto answer = [&](uint8_t result) { events.CellUnlockResultEvent(slot + 1, command.CellIndex, result); };
    // Only the slot's latest rolled request is remembered, and id 0 opts out of the check. A
    // duplicate is neither charged nor rolled again.
    if (command.RequestId != 0 && command.RequestId == g.CellUnlockLastRequestId[size_t(slot)]) {
        answer(RESULT_DUPLICATE);
        return;
    }
    const size_t cell = size_t(slot * CELLS_PER_SLOT + command.CellIndex);
    // The index bound is tested before the flag is read, because an index of 64 would land on the
    // next slot's first cell. A rejected request does not store its id, so the same id may be
    // tried again.
    if (command.CellIndex >= CELLS_PER_SLOT || command.MagicStoneCost < 0 || command.SuccessPercent > PERCENT_MAX
        || g.CellUnlockFlags[cell] != 0
        || command.MagicStoneCost > Mutation::ReadMagicStone(frame, slot).FloorToInt()) {
        answer(RESULT_REJECTED);
        return;
    }
    // Paid before the roll and not given back when the roll fails.
    if (command.MagicStoneCost > 0)
        Mutation::AddMagicStone(frame, slot, -Fixed::FromInt(command.MagicStoneCost));
    const uint64_t draw = frame.Random().NextUInt32();
    // Scales the draw's upper 16 bits to 0..99: 32768 gives 50, which succeeds at 51 percent but
    // not at 50. So 0 percent cannot succeed and 100 cannot fail.
    const int32_t roll = int32_t(((draw >> 16) * 100) >> 16);
    const bool success = roll < command.SuccessPercent;
    if (success) {
        g.CellUnlockFlags[cell] = 1;
        // Stops at 255 instead of wrapping to 0.
        if (g.CellUnlockRound[size_t(slot)] != 255)
            ++g.CellUnlockRound[size_t(slot)];
    }
    if (command.RequestId != 0)
        g.CellUnlockLastRequestId[size_t(slot)] = command.RequestId;
    answer(success ? RESULT_SUCCESS : RESULT_FAILED);
}

void CellUnlockSystem::Update(Frame& frame)
{
    ForEachCommand<CellUnlockCommand>(
        frame, [&](int32_t p, const CellUnlockCommand& command) { TryUnlock(frame, p, command); });
}

int32_t MissionCheckpointReader::ReadCount(const Frame& frame, int32_t slot, int32_t ordinal)
{
    if (slot < 0 || slot >= MissionCheckpointLayout::SLOT_COUNT || ordinal < 0
        || ordinal >= MissionCheckpointLayout::MISSION_SLOT_SPAN)
        return 0;
    // Slots lie one after another, 40 entries each: slot 2, ordinal 5 is entry 85.
    return Globals(frame).MissionAccumCheckpoint[size_t(MissionCheckpointLayout::Index(slot, ordinal))];
}

bool MissionCheckpointReader::ReadCleared(const Frame& frame, int32_t slot, int32_t ordinal)
{
    if (slot < 0 || slot >= MissionCheckpointLayout::SLOT_COUNT || ordinal < 0
        || ordinal >= MissionCheckpointLayout::MISSION_SLOT_SPAN)
        return false;
    return Globals(frame).MissionClearedCheckpoint[size_t(MissionCheckpointLayout::Index(slot, ordinal))] != 0;
}

void MissionCheckpointSystem::GrantBotRewardOnce(Frame& frame, int32_t slot, const MissionCheckpointCommand& command)
{
    if (command.RewardOrdinal < 0 || command.RewardOrdinal >= MissionCheckpointLayout::MISSION_SLOT_SPAN
        || command.RewardCoinBp < 0 || command.RewardStoneBp < 0)
        return;
    auto& cleared
        = Globals(frame).MissionClearedCheckpoint[size_t(MissionCheckpointLayout::Index(slot, command.RewardOrdinal))];
    // The cleared flag doubles as the record of payment, so it is set before paying and a later
    // command for the same mission pays nothing.
    if (cleared != 0)
        return;
    cleared = 1;
    if (command.RewardCoinBp >= 1)
        Mutation::AddCoin(frame, slot, BpToFixed(command.RewardCoinBp), Mutation::SOURCE_NORMAL);
    if (command.RewardStoneBp >= 1)
        Mutation::AddMagicStone(frame, slot, BpToFixed(command.RewardStoneBp));
}

void MissionCheckpointSystem::Apply(Frame& frame, int32_t p, const MissionCheckpointCommand& command)
{
    auto& g = Globals(frame);
    const auto at = [](int32_t slot, int32_t ordinal) { return size_t(MissionCheckpointLayout::Index(slot, ordinal)); };
    if (command.ActorLane < 0) {
        if (p >= MissionCheckpointLayout::SLOT_COUNT || PvpMatchUtility::IsInputBlocked(frame, p))
            return;
        // A sender's own report replaces the stored one entirely, so counts may fall and cleared
        // flags may be reset.
        for (int32_t i = 0; i < MissionCheckpointLayout::MISSION_SLOT_SPAN; ++i) {
            g.MissionAccumCheckpoint[at(p, i)] = command.Counts[size_t(i)];
            g.MissionClearedCheckpoint[at(p, i)] = command.Cleared[size_t(i)];
        }
        return;
    }
    const int32_t slot = BotProxySlotRule::ResolveBotOwnedSlot(frame, p, command.ActorLane);
    if (slot < 0 || slot >= MissionCheckpointLayout::SLOT_COUNT)
        return;
    // Must run before the merge below: that loop may set the same cleared flag, and the reward
    // would then look already paid.
    GrantBotRewardOnce(frame, slot, command);
    for (int32_t i = 0; i < MissionCheckpointLayout::MISSION_SLOT_SPAN; ++i) {
        auto& count = g.MissionAccumCheckpoint[at(slot, i)];
        // A bot's progress only rises: with 7 stored, a report of 5 leaves 7. Cleared flags are
        // likewise set here but not reset.
        count = std::max(count, command.Counts[size_t(i)]);
        if (command.Cleared[size_t(i)] != 0)
            g.MissionClearedCheckpoint[at(slot, i)] = 1;
    }
}

void MissionCheckpointSystem::Update(Frame& frame)
{
    ForEachCommand<MissionCheckpointCommand>(
        frame, [&](int32_t p, const MissionCheckpointCommand& command) { Apply(frame, p, command); });
}
