/*
 * Checks at intervals whether the local player's slot needs reclaiming, and either sends a switch
 * command or, once the slot is human again, clears a leftover bot controller. The resend count
 * carries over between checks and sets their spacing.
 */
#include "game/battle/rules/session/SelfSlotReclaimGuardian.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/session/ISlotController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"

#include <stdexcept>

namespace Morvane::Template {
namespace {

constexpr uint8_t ControlModeHuman = 0;

} // namespace

void SelfSlotReclaimGuardian::Tick(QuantumSessionService& session, float deltaSeconds, bool isForeground)
{
    _checkElapsed += deltaSeconds;
    const float interval = _resendCount < BACKOFF_AFTER_RESENDS ? CHECK_INTERVAL_SECONDS : BACKOFF_INTERVAL_SECONDS;
    if (_checkElapsed < interval)
        return;
    _checkElapsed = 0;

    // Leaving the foreground or the gameplay phase also resets the count, so the next reclaim
    // starts at one-second checks again.
    if (!isForeground || MatchPhaseTracker::Current() != EMatchPhase::Gameplay || GameResultHandler::IsEnded()) {
        _resendCount = 0;
        return;
    }
    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    const PlayerSlot slot = LocalPlayerSlotResolver::UserGlobalSlot();
    if (session.IsShuttingDown() || !LocalPlayerSlotResolver::IsResolved() || !slot.IsValid() || !game)
        return;

    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    // Without a frame the slot is taken as human, so no command goes out. A bot takeover that is
    // still pending already counts as lost control.
    const bool human = !frame
        || (PlayerResourceMutation::ReadSlotControlMode(*frame, slot.Value) == ControlModeHuman
            && PlayerResourceMutation::ReadPendingBotTakeoverFrame(*frame, slot.Value) == 0);
    if (!human) {
        SwitchSlotControlCommand command;
        command.SlotIndex = slot.Value;
        command.TargetMode = ControlModeHuman;
        try {
            // Only accepted sends count towards the ten that slow the checks to 5 seconds; a
            // refused or throwing send leaves the pace as it is.
            if (game->Send(LocalPlayerSlotResolver::UserSlot(), command) == Lockstep::SendResult::Sent)
                ++_resendCount;
        } catch (const std::logic_error&) {
        }
        return;
    }
    _resendCount = 0;
    // A stale local bot must not keep playing the human's lane; only bots are registered under global slots.
    SlotControlRegistry& registry = session.SlotRegistry();
    // The registry keeps this device's human under key 0, which may equal the global slot, so the
    // type test stops that controller from being removed.
    if (const auto controller = registry.Get(slot.Value);
        controller && !dynamic_cast<HumanSlotController*>(controller.get()))
        registry.Unregister(slot.Value);
}

} // namespace Morvane::Template
