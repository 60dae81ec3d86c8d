/*
 * Polls each player's mode command, then turns slots whose countdown has run out over to a bot.
 * The pending takeover frame ties the two halves together: the command loop sets or clears it, and
 * the second loop compares it with the current frame. Both go through ApplyMode, so the clearing
 * of buffs and the event follow every change made here.
 */
#include "simulation/systems/slots/SwitchSlotControlSystem.h"

#include "simulation/CommandPolling.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/HeroCooldownBuffUtility.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"

// The old mode is not compared, so applying the same mode again repeats the clearing and the
// event.
void SwitchSlotControlSystem::ApplyMode(Frame& frame, int32_t slotIndex, uint8_t mode)
{
    PlayerResourceMutation::WriteSlotControlMode(frame, slotIndex, mode);
    auto& g = Globals(frame);
    if (mode != MODE_HUMAN) {
        HeroCooldownBuffUtility::ClearSenderSlot(frame, slotIndex);
        g.PlayerSlowRate[size_t(slotIndex)] = Fixed::Zero();
        g.SpellCooldownBuffRate[size_t(slotIndex)] = Fixed::Zero();
    } else if (frame.Config<RuntimeConfig>().IsPvpMode) {
        HeroCooldownBuffUtility::ClearForeignSendersOnLane(frame, slotIndex);
    }
    FrameEvents(frame).SlotControlModeChanged(slotIndex, mode);
}

void SwitchSlotControlSystem::Update(Frame& frame)
{
    for (int32_t player = 0; player < frame.PlayerCount(); ++player) {
        const auto* base = frame.GetPlayerCommand(player);
        const auto* command = base != nullptr ? base->As<SwitchSlotControlCommand>() : nullptr;
        if (command == nullptr || command->SlotIndex < 0 || command->SlotIndex >= SLOT_COUNT)
            continue;
        const int32_t slot = command->SlotIndex;
        if (command->TargetMode == MODE_HUMAN || command->DelaySeconds == 0) {
            // Clearing the pending frame first keeps an older countdown from handing the slot to a
            // bot after its human has returned.
            PlayerResourceMutation::WritePendingBotTakeoverFrame(frame, slot, 0);
            ApplyMode(frame, slot, command->TargetMode);
            continue;
        }
        // A repeated request must not push back a countdown already running, nor take a slot away
        // from its bot.
        if (PlayerResourceMutation::ReadSlotControlMode(frame, slot) == MODE_BOT
            || PlayerResourceMutation::ReadPendingBotTakeoverFrame(frame, slot) != 0)
            continue;
        // At 30 updates per second, a delay of 5 seconds requested on frame 1000 gives frame 1150.
        // Zero is reserved for no takeover pending.
        const int32_t takeover = frame.Number() + frame.UpdateRate() * int32_t(command->DelaySeconds);
        PlayerResourceMutation::WritePendingBotTakeoverFrame(frame, slot, takeover);
        ApplyMode(frame, slot, MODE_ABSENT);
    }

    if (Globals(frame).IsMatchEnded != 0)
        return;
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        const int32_t takeover = PlayerResourceMutation::ReadPendingBotTakeoverFrame(frame, slot);
        if (takeover == 0 || frame.Number() < takeover)
            continue;
        PlayerResourceMutation::WritePendingBotTakeoverFrame(frame, slot, 0);
        ApplyMode(frame, slot, MODE_BOT);
    }
}
