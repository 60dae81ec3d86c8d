/*
 * Runs a bounty from request to expiry. BountySpawnSystem turns a command into an enemy that also
 * carries a BountyComponent, raises the active enemy count and starts the lane's cooldown.
 * BountyCooldownSystem counts those cooldowns down, and BountyTimeoutSystem removes bounties that
 * live too long and lowers the enemy count again. The systems share the cooldown array and the
 * enemy count in the match globals, and both timers advance by the scaled delta time.
 */
#include "simulation/CommandPolling.h"
#include "simulation/commands/BountySpawnCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/BountyComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/enemies/BountyCooldownSystem.h"
#include "simulation/systems/enemies/BountySpawnSystem.h"
#include "simulation/systems/enemies/BountyTimeoutSystem.h"

#include <algorithm>

// A slot outside 0..3 reads as zero, which means no cooldown, so callers check the range
// themselves.
Fixed BountySpawnSystem::GetBountyCooldown(const Frame& frame, int32_t slot)
{
    return slot >= 0 && slot < SLOT_COUNT ? Globals(frame).BountyCooldown[size_t(slot)] : Fixed::Zero();
}

void BountySpawnSystem::SetBountyCooldown(Frame& frame, int32_t slot, Fixed value)
{
    if (slot >= 0 && slot < SLOT_COUNT)
        Globals(frame).BountyCooldown[size_t(slot)] = value;
}

// Both reward entries may name the same currency and then add up: 30 and 20 of type 1 give 50. The
// sum is unsigned so that an overflow wraps instead of being undefined.
int32_t BountySpawnSystem::SumRewardAmount(const BountySpawnCommand& command, int32_t currencyType)
{
    uint32_t sum = 0;
    if (command.RewardCurrencyType0 == currencyType)
        sum += uint32_t(command.RewardCurrencyAmount0);
    if (command.RewardCurrencyType1 == currencyType)
        sum += uint32_t(command.RewardCurrencyAmount1);
    return int32_t(sum);
}

// Expects a lane that TrySpawn has already checked. The enemy and bounty parts sit on one entity,
// so ordinary damage and kill handling applies to bounties as well.
EntityHandle BountySpawnSystem::SpawnBounty(Frame& frame, const BountySpawnCommand& command, int32_t lane)
{
    const auto& config = frame.Config<RuntimeConfig>();
    FixedVector2 position;
    if (config.IsPvpMode)
        position = size_t(lane) < config.PvpLaneSpawns.size() ? config.PvpLaneSpawns[size_t(lane)] : FixedVector2 {};
    else
        position = lane == 0 ? config.SpawnPointAreaB : config.SpawnPointAreaA;

    const EntityHandle entity = frame.Create();
    EnemyComponent enemy;
    enemy.MovementType = uint8_t(EnemyMovementType::Waypoint);
    enemy.State = uint8_t(EnemyState::Spawning);
    enemy.Damage = command.Damage;
    enemy.EnemyIndex = command.EnemyIndex;
    enemy.Gold = SumRewardAmount(command, 1);
    enemy.MagicStone = SumRewardAmount(command, 2);
    enemy.PlayerIndex = lane;
    enemy.SpawnFrame = frame.Number();
    enemy.CurrentHp = command.EnemyHealth;
    enemy.MaxHp = command.EnemyHealth;
    enemy.MoveSpeed = command.EnemySpeed;
    enemy.SpawnTimer = BountySpawnTimer;
    frame.Add(entity, enemy);
    BountyComponent bounty;
    bounty.BountyIdx = command.BountyIdx;
    bounty.GroupIndex = command.GroupIndex;
    // Battle points are kept on the bounty, not on the enemy, and the kill code reads them from
    // there.
    bounty.PvpBattlePoint = SumRewardAmount(command, 3);
    bounty.Timeout = command.Timeout;
    frame.Add(entity, bounty);
    frame.Add(entity, Transform2D { position, Fixed::Zero() });

    // Balanced by one decrement, either when the bounty is killed or when it times out.
    ++Globals(frame).ActiveEnemyCount;
    FrameEvents events(frame);
    events.EnemySpawnedEvent(entity, command.EnemyIndex, lane);
    SetBountyCooldown(frame, lane, command.CoolTime);
    events.BountyCooldownStartedEvent(lane, command.CoolTime);
    return entity;
}

// The range check must come first because lane indexes handled below. Outside PvP just lanes 0 and
// 1 exist.
void BountySpawnSystem::TrySpawn(
    Frame& frame, int32_t p, const BountySpawnCommand& command, std::array<bool, 4>& handled)
{
    const int32_t lane = command.PlayerIndex;
    const bool pvp = frame.Config<RuntimeConfig>().IsPvpMode;
    if (lane < 0 || lane >= SLOT_COUNT || (!pvp && lane >= 2))
        return;
    if (PvpMatchUtility::ResolveActorLane(frame, p, lane) < 0)
        return;
    // The cooldown alone would not hold the limit of one per tick: a command with a CoolTime of
    // zero leaves the lane free at once, and handled still blocks a second one.
    if (handled[size_t(lane)] || GetBountyCooldown(frame, lane) > Fixed::Zero())
        return;
    SpawnBounty(frame, command, lane);
    handled[size_t(lane)] = true;
}

void BountySpawnSystem::Update(Frame& frame)
{
    // Starts all false in every tick and is shared by all commands of that tick.
    std::array<bool, 4> handled {};
    ForEachCommand<BountySpawnCommand>(
        frame, [&](int32_t p, const auto& command) { TrySpawn(frame, p, command, handled); });
}

void BountyTimeoutSystem::Update(Frame& frame)
{
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    frame.ForEach<BountyComponent>([&](EntityHandle entity, BountyComponent& bounty) {
        auto* enemy = frame.TryGet<EnemyComponent>(entity);
        // A bounty already marked dead must not lower the enemy count a second time.
        if (enemy == nullptr || enemy->State == uint8_t(EnemyState::Dead))
            return;
        bounty.Elapsed += dt;
        // Reaching the limit exactly counts as expired: with a Timeout of 10, the bounty goes once
        // Elapsed is 10 or more.
        if (bounty.Elapsed < bounty.Timeout)
            return;
        // Expiry bypasses ProcessDamage, so no reward, kill count or bounty progress results. The
        // event is raised before Destroy because it still reads both components.
        enemy->State = uint8_t(EnemyState::Dead);
        auto& g = Globals(frame);
        g.ActiveEnemyCount = std::max(g.ActiveEnemyCount - 1, 0);
        FrameEvents(frame).BountyTimedOutEvent(entity, bounty.BountyIdx, enemy->PlayerIndex);
        frame.Destroy(entity);
    });
}

// Without this fill the cooldowns keep their existing values, and Update skips those below one raw
// unit.
void BountyCooldownSystem::OnInit(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    if (config.IsTutorialMode || config.BountyInitialCooldown.Raw < 1)
        return;
    Globals(frame).BountyCooldown.fill(config.BountyInitialCooldown);
}

void BountyCooldownSystem::Update(Frame& frame)
{
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    for (Fixed& cooldown : Globals(frame).BountyCooldown) {
        if (cooldown.Raw < 1)
            continue;
        cooldown -= dt;
        // Stops at zero: 0.05 left and a step of 0.1 would otherwise leave -0.05.
        if (cooldown < Fixed::Zero())
            cooldown = Fixed::Zero();
    }
}
