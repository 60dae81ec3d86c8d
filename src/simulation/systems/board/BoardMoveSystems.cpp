/*
 * Creates the captains and carries out the players' requests to move a captain, move a hero or
 * swap two units. Each Update of the three move systems walks the tick's commands of one type,
 * checks through ResolveActorLane that the sender may act for the named slot, then writes the new
 * position, starts the move cooldown and raises an event. The target position comes from the
 * command as it is. Captains store a zero-based slot but heroes a one-based one, so hero checks
 * subtract 1.
 */
#include "simulation/CommandPolling.h"
#include "simulation/commands/CaptainMoveCommand.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/UnitSwapCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/CaptainComponent.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/board/CaptainMoveSystem.h"
#include "simulation/systems/board/CaptainSpawnSystem.h"
#include "simulation/systems/board/HeroMoveSystem.h"
#include "simulation/systems/board/UnitSwapSystem.h"

namespace {

/// The first captain of the slot that has a transform.
EntityHandle FindCaptain(const Frame& frame, int32_t slot)
{
    EntityHandle found;
    frame.ForEach<CaptainComponent>([&](EntityHandle entity, const CaptainComponent& captain) {
        // The callback cannot stop the walk, so the test on found keeps the first match and
        // ignores later ones.
        if (!found && captain.PlayerIndex == slot && frame.Has<Transform2D>(entity))
            found = entity;
    });
    return found;
}

/// A hero or captain of the declared zero-based slot, with a transform.
bool IsUnitOfSlot(const Frame& frame, EntityHandle entity, int32_t slot)
{
    if (!frame.Has<Transform2D>(entity))
        return false;
    // The hero's index is one-based: PlayerIndex 3 belongs to slot 2. The captain's index below is
    // compared directly.
    if (const auto* hero = frame.TryGet<HeroComponent>(entity))
        return hero->PlayerIndex - 1 == slot;
    if (const auto* captain = frame.TryGet<CaptainComponent>(entity))
        return captain->PlayerIndex == slot;
    return false;
}

} // namespace

// Builds the captain completely before adding it, and raises the event last, when both components
// are in place. FindCaptain skips a captain without a transform, so the second Add is what makes
// it movable.
EntityHandle CaptainSpawnSystem::SpawnCaptain(
    Frame& frame, int32_t commanderIdx, int32_t playerIndex, FixedVector2 spawnPos)
{
    const auto& config = frame.Config<RuntimeConfig>();
    const EntityHandle entity = frame.Create();
    CaptainComponent captain;
    captain.CommanderIdx = commanderIdx;
    captain.PlayerIndex = playerIndex;
    captain.AttackRange = config.IsPvpMode
        ? config.CaptainAttackRange * int64_t(RuntimeConfig::PvpCaptainAttackRangeMultiplier)
        : config.CaptainAttackRange;
    frame.Add(entity, captain);
    frame.Add(entity, Transform2D { spawnPos, Fixed::Zero() });
    FrameEvents(frame).CaptainSpawnedEvent(entity, commanderIdx, playerIndex);
    return entity;
}

// Runs every tick but does nothing while a captain exists, so the captains come from the first
// run. The tutorial, balance test and idle modes leave out slot 1, and PvP adds slots 2 and 3.
void CaptainSpawnSystem::Update(Frame& frame)
{
    if (frame.Count<CaptainComponent>() > 0)
        return;
    const auto& config = frame.Config<RuntimeConfig>();
    const bool single = config.IsTutorialMode || config.IsBalanceTestMode || config.IsIdleMode;
    SpawnCaptain(frame, config.CaptainCommanderIdx, 0, config.CaptainSpawnPlayer0);
    if (!single)
        SpawnCaptain(frame, config.CaptainCommanderIdx, 1, config.CaptainSpawnPlayer1);
    if (config.IsPvpMode) {
        SpawnCaptain(frame, config.CaptainCommanderIdx, 2, config.CaptainSpawnPlayer2);
        SpawnCaptain(frame, config.CaptainCommanderIdx, 3, config.CaptainSpawnPlayer3);
    }
}

// Does not check the sender; TryProcessMove does that first. A slot without a captain is ignored
// silently.
void CaptainMoveSystem::ProcessMove(Frame& frame, const CaptainMoveCommand& command)
{
    const EntityHandle captain = FindCaptain(frame, command.PlayerIndex);
    if (!captain)
        return;
    // FindCaptain has established that the entity has both components, so neither lookup here
    // returns null.
    frame.TryGet<Transform2D>(captain)->Position = command.NewPosition;
    frame.TryGet<CaptainComponent>(captain)->MoveCooldownTimer = UnitSwapSystem::MoveCooldown;
    FrameEvents(frame).CaptainMovedEvent(captain, command.PlayerIndex, command.NewPosition);
}

void CaptainMoveSystem::TryProcessMove(Frame& frame, int32_t p, const CaptainMoveCommand& command)
{
    // A negative lane means the sender may not act for this slot, and the command is dropped.
    if (PvpMatchUtility::ResolveActorLane(frame, p, command.PlayerIndex) >= 0)
        ProcessMove(frame, command);
}

void CaptainMoveSystem::Update(Frame& frame)
{
    ForEachCommand<CaptainMoveCommand>(
        frame, [&](int32_t p, const auto& command) { TryProcessMove(frame, p, command); });
}

// Needs both a permitted lane and a hero that belongs to it, so naming another lane's hero has no
// effect.
void HeroMoveSystem::ProcessMove(Frame& frame, int32_t p, const HeroMoveCommand& command)
{
    const int32_t lane = PvpMatchUtility::ResolveActorLane(frame, p, command.PlayerIndex);
    if (lane < 0)
        return;
    const auto* hero = frame.TryGet<HeroComponent>(command.HeroEntity);
    // Lane is zero-based and the hero's index one-based: a hero with PlayerIndex 1 passes for lane
    // 0.
    if (hero == nullptr || hero->PlayerIndex - 1 != lane)
        return;
    if (auto* transform = frame.TryGet<Transform2D>(command.HeroEntity))
        transform->Position = command.NewPosition;
    if (auto* attack = frame.TryGet<HeroAttackComponent>(command.HeroEntity))
        attack->MoveCooldownTimer = UnitSwapSystem::MoveCooldown;
    // Carries the hero's one-based index, while CaptainMovedEvent carries the zero-based slot.
    FrameEvents(frame).HeroMovedEvent(command.HeroEntity, hero->PlayerIndex, command.NewPosition);
}

void HeroMoveSystem::Update(Frame& frame)
{
    ForEachCommand<HeroMoveCommand>(frame, [&](int32_t p, const auto& command) { ProcessMove(frame, p, command); });
}

// Does nothing unless the entity is a hero with an attack component, so callers can pass a captain
// too.
void UnitSwapSystem::ApplyHeroMoveCooldown(Frame& frame, EntityHandle entity)
{
    if (auto* attack = frame.TryGet<HeroAttackComponent>(entity); attack != nullptr && frame.Has<HeroComponent>(entity))
        attack->MoveCooldownTimer = MoveCooldown;
}

void UnitSwapSystem::ApplyCaptainMoveCooldown(Frame& frame, EntityHandle entity)
{
    if (auto* captain = frame.TryGet<CaptainComponent>(entity))
        captain->MoveCooldownTimer = MoveCooldown;
}

// Checks both units before it writes anything, so a swap happens completely or not at all. Both
// new positions come from the command; they are not read from the current transforms.
void UnitSwapSystem::ProcessSwap(Frame& frame, const UnitSwapCommand& command)
{
    if (!IsUnitOfSlot(frame, command.EntityA, command.PlayerIndexA)
        || !IsUnitOfSlot(frame, command.EntityB, command.PlayerIndexB))
        return;
    frame.TryGet<Transform2D>(command.EntityA)->Position = command.PositionA;
    frame.TryGet<Transform2D>(command.EntityB)->Position = command.PositionB;
    // A unit is a hero or a captain, so both helpers are called for each and the one that does not
    // fit does nothing.
    for (const EntityHandle entity : { command.EntityA, command.EntityB }) {
        ApplyHeroMoveCooldown(frame, entity);
        ApplyCaptainMoveCooldown(frame, entity);
    }
    FrameEvents(frame).UnitSwappedEvent(command.EntityA, command.EntityB, command.PlayerIndexA, command.PlayerIndexB,
        command.PositionA, command.PositionB);
}

// The sender needs permission for both slots, since the two units may belong to different ones.
void UnitSwapSystem::TryProcessSwap(Frame& frame, int32_t p, const UnitSwapCommand& command)
{
    if (PvpMatchUtility::ResolveActorLane(frame, p, command.PlayerIndexA) >= 0
        && PvpMatchUtility::ResolveActorLane(frame, p, command.PlayerIndexB) >= 0)
        ProcessSwap(frame, command);
}

void UnitSwapSystem::Update(Frame& frame)
{
    ForEachCommand<UnitSwapCommand>(frame, [&](int32_t p, const auto& command) { TryProcessSwap(frame, p, command); });
}
