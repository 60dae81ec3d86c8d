// The game clock and speed, and the announcement of joining players.

#include "simulation/CommandPolling.h"
#include "simulation/commands/GameSpeedCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/match/GameSpeedSystem.h"
#include "simulation/systems/match/MatchClockSystem.h"
#include "simulation/systems/match/PlayerAddedRelaySystem.h"

Fixed GameSpeedSystem::GetStartSpeed(const RuntimeConfig& config)
{
    // An idle rate below 2, including 0 or a negative one, falls back to normal speed, so a match
    // cannot start frozen through it.
    if (config.IsIdleMode && config.IdleStartSpeedRate >= 2)
        return Fixed::FromInt(config.IdleStartSpeedRate);
    return Fixed::One();
}

void GameSpeedSystem::OnInit(Frame& frame)
{
    auto& g = Globals(frame);
    // A positive speed already in the globals is kept; only an unset one is filled in.
    if (g.GameSpeed <= Fixed::Zero())
        g.GameSpeed = GetStartSpeed(frame.Config<RuntimeConfig>());
}

void GameSpeedSystem::Update(Frame& frame)
{
    // Returning false passes on to the next command, while true ends the search, so the first
    // usable request wins and the speed changes at most once per frame.
    ForEachCommandUntil<GameSpeedCommand>(frame, [&](int32_t, const GameSpeedCommand& command) {
        auto& g = Globals(frame);
        // A negative speed would run every timer backwards for everyone; 0 stays valid and freezes the battle.
        if (command.TargetSpeed < Fixed::Zero() || command.TargetSpeed == g.GameSpeed)
            return false;
        g.GameSpeed = command.TargetSpeed;
        FrameEvents(frame).GameSpeedChangedEvent(g.GameSpeed);
        return true;
    });
}

void MatchClockSystem::Update(Frame& frame)
{
    // Uses scaled time, so the clock follows the game speed instead of real time.
    Globals(frame).MatchElapsed += GameTimeUtility::GetScaledDeltaTime(frame);
}

void PlayerAddedRelaySystem::OnPlayerAdded(Frame& frame, int32_t player)
{
    FrameEvents(frame).PlayerAddedEvent(player);
}
