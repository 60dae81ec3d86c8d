/*
 * Charges the health of the next pentagram boss while waves run, and keeps track of the heroes
 * placed in the pentagram. StartPreparation finds the boss wave, derives a charge per second from
 * the wave times before it and creates the shamans. Update then adds to the charge each tick of an
 * active wave, scaled by the living shamans, and on reaching the boss wave publishes it as
 * PentagramSpawnHp and prepares the next boss. The hero slots are one array in the match globals,
 * split into a block of three per player and changed by player commands.
 */
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/PentagramHeroEnterCommand.h"
#include "simulation/commands/PentagramHeroLeaveAllCommand.h"
#include "simulation/commands/PentagramHeroLeaveCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/PentagramShamanUtility.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/PentagramShamanComponent.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/systems/waves/PentagramHeroSlotSystem.h"
#include "simulation/systems/waves/PentagramSystem.h"
#include "simulation/systems/waves/WaveSystem.h"

#include <algorithm>

bool PentagramBossUtility::IsPentagramBossWave(const RuntimeConfig& config, int32_t wave)
{
    return std::find(config.PentagramBossWaves.begin(), config.PentagramBossWaves.end(), wave)
        != config.PentagramBossWaves.end();
}

Fixed PentagramSystem::GetRegenCoefficient(const RuntimeConfig& config, int32_t livingShamans)
{
    const auto& list = config.PentagramRegenCoefficients;
    if (list.empty())
        return Fixed::One();
    // The living count is the index, held within the list: with three entries, 3 living shamans
    // use the last entry, as 2 do.
    return list[size_t(std::clamp<int64_t>(livingShamans, 0, int64_t(list.size()) - 1))];
}

// The death event is raised before the entity is destroyed, while its enemy data can still be
// read. The active enemy count needs no change, because SpawnShamans never raised it. Handles are
// nulled even when the shaman is already gone.
void PentagramSystem::ClearShamans(Frame& frame)
{
    for (EntityHandle& shaman : Globals(frame).PentagramShamanEntities) {
        if (frame.Exists(shaman)) {
            if (auto* enemy = frame.TryGet<EnemyComponent>(shaman)) {
                enemy->State = uint8_t(EnemyState::Dead);
                FrameEvents(frame).EnemyDiedEvent(shaman, enemy->EnemyIndex, enemy->PlayerIndex, 0, 0);
            }
            frame.Destroy(shaman);
        }
        shaman = EntityHandle::Null();
    }
}

void PentagramSystem::SpawnShamans(Frame& frame)
{
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    // Dividing before multiplying keeps the intermediate value small: 5000 at 20 percent is 50 *
    // 20 = 1000.
    const Fixed health = (g.PentagramBossMaxHp / int64_t(100)) * int64_t(config.PentagramShamanHpPercent);
    const size_t shorter = std::min(config.PentagramShamanIndices.size(), config.PentagramShamanPositions.size());
    // Without usable shamans the count is set as if all three lived, so the boss charges at that
    // coefficient instead of the one for none.
    if (health.Raw < 1 || shorter == 0) {
        g.PentagramShamanAliveCount = SHAMAN_COUNT;
        return;
    }
    // Indices and positions are paired by place, so surplus entries of the longer list are
    // ignored, as is everything past the third pair.
    const int32_t count = int32_t(std::min<size_t>(shorter, SHAMAN_COUNT));
    for (int32_t i = 0; i < count; ++i) {
        const EntityHandle shaman = frame.Create();
        EnemyComponent enemy;
        enemy.State = uint8_t(EnemyState::Moving);
        enemy.MovementType = uint8_t(EnemyMovementType::Waypoint);
        enemy.EnemyIndex = config.PentagramShamanIndices[size_t(i)];
        enemy.SpawnFrame = frame.Number();
        enemy.CurrentHp = health;
        enemy.MaxHp = health;
        frame.Add(shaman, enemy);
        frame.Add(shaman, Transform2D { config.PentagramShamanPositions[size_t(i)], Fixed::Zero() });
        frame.Add(shaman, PentagramShamanComponent { i });
        Globals(frame).PentagramShamanEntities[size_t(i)] = shaman;
        FrameEvents(frame).EnemySpawnedEvent(shaman, enemy.EnemyIndex, 0);
    }
    Globals(frame).PentagramShamanAliveCount = count;
}

void PentagramSystem::StartPreparation(Frame& frame, int32_t sumFrom, int32_t searchFrom)
{
    ClearShamans(frame);
    const auto& config = frame.Config<RuntimeConfig>();
    auto& g = Globals(frame);
    int32_t bossWave = 0;
    // Waves count from one and rows from zero, so wave 10 is row 9. The wave must be both a boss
    // row and in the pentagram list.
    for (int32_t wave = std::max(searchFrom, 1); size_t(wave) <= config.WaveSpawnConfigs.size(); ++wave)
        if (config.WaveSpawnConfigs[size_t(wave - 1)].IsBoss
            && PentagramBossUtility::IsPentagramBossWave(config, wave)) {
            bossWave = wave;
            break;
        }
    // With no further boss the preparation switches off and Update does nothing more; the old
    // shamans were already cleared above.
    if (bossWave == 0 || config.WaveSpawnConfigs[size_t(bossWave - 1)].EnemyHp <= Fixed::Zero()) {
        g.PentagramActive = false;
        return;
    }
    Fixed sum;
    // The boss wave's own time is left out: from wave 1 to a boss at wave 10, indices 0 to 8 are
    // summed, which are waves 1 to 9.
    for (int32_t index = std::max(sumFrom - 1, 0); index <= bossWave - 2; ++index)
        if (size_t(index) < config.WaveTimes.size())
            sum += config.WaveTimes[size_t(index)];
    const int64_t seconds = sum.FloorToInt();
    g.PentagramActive = true;
    g.PentagramTargetBossWave = bossWave;
    g.PentagramBossHp = Fixed::Zero();
    g.PentagramBossMaxHp = config.WaveSpawnConfigs[size_t(bossWave - 1)].EnemyHp;
    // At coefficient one the boss is full after the summed time: 5400 health over 270 seconds
    // charges 20 per second. A sum below one second gives no charge and avoids dividing by zero.
    g.PentagramRegenPerSec = seconds >= 1 ? g.PentagramBossMaxHp / seconds : Fixed::Zero();
    // Must follow the assignment of PentagramBossMaxHp, from which the shamans' health is taken.
    SpawnShamans(frame);
}

void PentagramSystem::OnInit(Frame& frame)
{
    auto& g = Globals(frame);
    g.PentagramActive = false;
    // Zero tells the enemy creation that nothing was charged, so a boss would use its row's
    // health.
    g.PentagramSpawnHp = Fixed::Zero();
    if (frame.Config<RuntimeConfig>().IsPentagramActive)
        StartPreparation(frame, 1, 1);
}

void PentagramSystem::Update(Frame& frame)
{
    auto& g = Globals(frame);
    if (!g.PentagramActive)
        return;
    if (g.CurrentWave >= g.PentagramTargetBossWave) {
        // The charge has to be saved first, because StartPreparation resets it for the next boss.
        // That one's time includes the current wave: at wave 10 the sum starts at 10 and the
        // search at 11.
        g.PentagramSpawnHp = Lockstep::Min(g.PentagramBossHp, g.PentagramBossMaxHp);
        StartPreparation(frame, g.CurrentWave, g.CurrentWave + 1);
        return;
    }
    // Charging pauses while no wave is active.
    if (!g.WaveActive)
        return;
    const Fixed coefficient = GetRegenCoefficient(frame.Config<RuntimeConfig>(), g.PentagramShamanAliveCount);
    const Fixed charge = (g.PentagramRegenPerSec * GameTimeUtility::GetScaledDeltaTime(frame)) * coefficient;
    g.PentagramBossHp = Lockstep::Min(g.PentagramBossHp + charge, g.PentagramBossMaxHp);
}

// A destroyed hero leaves its handle behind, which would keep the slot occupied.
void PentagramHeroSlotSystem::SweepInvalidEntries(Frame& frame)
{
    for (EntityHandle& slot : Globals(frame).PentagramHeroSlots)
        if (slot && !frame.Exists(slot))
            slot = EntityHandle::Null();
}

void PentagramHeroSlotSystem::HandleEnter(Frame& frame, int32_t playerIndex, EntityHandle heroEntity)
{
    const auto* hero = frame.TryGet<HeroComponent>(heroEntity);
    // The hero's player index counts from one and the command's player from zero. A hero already
    // standing in the pentagram is refused, so it cannot fill two slots.
    if (hero == nullptr || hero->PlayerIndex - 1 != playerIndex
        || PentagramShamanUtility::IsHeroInPentagram(frame, heroEntity))
        return;
    auto& slots = Globals(frame).PentagramHeroSlots;
    for (int32_t i = 0; i < SLOTS_PER_PLAYER; ++i) {
        // Player 0 owns slots 0 to 2 and player 1 slots 3 to 5. The first free one is taken; with
        // all three filled the request has no effect.
        EntityHandle& slot = slots[size_t(playerIndex * SLOTS_PER_PLAYER + i)];
        if (!slot) {
            slot = heroEntity;
            return;
        }
    }
}

void PentagramHeroSlotSystem::HandleLeave(Frame& frame, int32_t playerIndex, EntityHandle heroEntity)
{
    auto& slots = Globals(frame).PentagramHeroSlots;
    for (int32_t i = 0; i < SLOTS_PER_PLAYER; ++i) {
        EntityHandle& slot = slots[size_t(playerIndex * SLOTS_PER_PLAYER + i)];
        // The search covers the player's own block only, so nobody can remove the partner's hero.
        if (slot && slot == heroEntity) {
            slot = EntityHandle::Null();
            return;
        }
    }
}

void PentagramHeroSlotSystem::HandleLeaveAll(Frame& frame, int32_t playerIndex, int32_t maxCount)
{
    auto& slots = Globals(frame).PentagramHeroSlots;
    int32_t cleared = 0;
    for (int32_t i = 0; i < SLOTS_PER_PLAYER && cleared < maxCount; ++i) {
        EntityHandle& slot = slots[size_t(playerIndex * SLOTS_PER_PLAYER + i)];
        // Empty slots do not count towards the limit: with the first slot empty, the other two
        // filled and a limit of 1, the second is freed.
        if (slot) {
            slot = EntityHandle::Null();
            ++cleared;
        }
    }
}

void PentagramHeroSlotSystem::Update(Frame& frame)
{
    if (!frame.Config<RuntimeConfig>().IsPentagramActive)
        return;
    // Runs before the commands, so a slot freed by a lost hero can be taken in the same tick.
    SweepInvalidEntries(frame);
    const auto handle = [&](int32_t p, const Lockstep::Command& op) {
        if (const auto* enter = op.As<PentagramHeroEnterCommand>())
            HandleEnter(frame, p, enter->HeroEntity);
        else if (const auto* leave = op.As<PentagramHeroLeaveCommand>())
            HandleLeave(frame, p, leave->HeroEntity);
        else if (const auto* all = op.As<PentagramHeroLeaveAllCommand>(); all != nullptr && all->MaxCount >= 1)
            HandleLeaveAll(frame, p, all->MaxCount);
    };
    for (int32_t p = 0; p < 2; ++p) {
        if (PvpMatchUtility::IsInputBlocked(frame, p))
            continue;
        const Lockstep::Command* command = frame.GetPlayerCommand(p);
        if (command == nullptr)
            continue;
        if (const auto* batch = command->As<FrameBatchCommand>()) {
            // The loop stops at the smaller of the stated count and the real list size, and skips
            // null entries. Operations run in order, so a leave followed by an enter can reuse the
            // slot. A batch inside a batch is ignored, as the handler has no case for it.
            for (int32_t i = 0; i < batch->UnitOpCount && size_t(i) < batch->UnitOps.size(); ++i)
                if (const auto* op = batch->UnitOps[size_t(i)].get())
                    handle(p, *op);
        } else {
            handle(p, *command);
        }
    }
}
