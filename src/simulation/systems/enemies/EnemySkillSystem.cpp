/*
 * Takes in skill commands and then runs the skill logic of each active enemy. Commands arrive
 * alone or inside a frame batch, and both routes end in the same Apply methods, which write to the
 * enemy's skill component. Commands are processed before the logic in the same tick, so a skill
 * already works with the targets and settings just received. The hold distance stored here is what
 * the movement system later tests to stop an enemy before its goal.
 */
#include "simulation/systems/enemies/EnemySkillSystem.h"

#include "simulation/commands/EnemySkillTargetsCommand.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/InjectEnemySkillsCommand.h"
#include "simulation/commands/SetEnemySkillConfigCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/EnemySkillAttachUtility.h"
#include "simulation/rules/EnemySkillLogic.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/EnemySkillComponent.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

void EnemySkillSystem::ApplyConfigCommand(Frame& frame, const SetEnemySkillConfigCommand& command)
{
    auto* skill = frame.TryGet<EnemySkillComponent>(command.Target);
    if (skill == nullptr)
        return;
    // Stored squared so that it can be compared with squared distances without a root: a distance
    // of 3 is kept as 9.
    skill->HoldDistanceSqr = command.HoldDistance * command.HoldDistance;
    skill->DamageDelay = command.DamageDelay;
}

void EnemySkillSystem::ApplyTargetsCommand(Frame& frame, const EnemySkillTargetsCommand& command)
{
    auto* skill = frame.TryGet<EnemySkillComponent>(command.Target);
    const auto* enemy = frame.TryGet<EnemyComponent>(command.Target);
    if (skill == nullptr || enemy == nullptr)
        return;
    // A bomb is accepted once per enemy and only for a hero that still exists. A refused command
    // changes nothing, so a later one with a valid hero can still succeed.
    if (skill->SkillIndex == EnemySkillIndex::HeroBomb) {
        if (skill->HasCastOnce || !frame.Exists(command.TargetHero))
            return;
        skill->HasCastOnce = true;
    }
    // The count comes from the command and is limited to the array size: -1 becomes 0, and
    // anything above MaxCells becomes MaxCells. Cells beyond the new count keep old values, so
    // readers must go by TargetCellCount.
    const int32_t count = std::clamp(command.CellCount, 0, EnemySkillTargetsCommand::MaxCells);
    skill->TargetCellCount = count;
    for (int32_t i = 0; i < count; ++i)
        skill->TargetCells[size_t(i)] = command.PackedCells[size_t(i)];
    skill->BombTargetHero = command.TargetHero;
    FrameEvents(frame).EnemySkillTargetsEvent(command.Target, skill->SkillIndex, enemy->PlayerIndex);
}

void EnemySkillSystem::ApplyInjectCommand(Frame& frame, const InjectEnemySkillsCommand& command)
{
    // An enemy that already has a skill component keeps it; injection never replaces a skill.
    if (!frame.Exists(command.Target) || frame.Has<EnemySkillComponent>(command.Target))
        return;
    const int32_t id = EnemySkillAttachUtility::TryAttach(
        frame, command.Target, command.SkillIndices.data(), command.SkillIndices.size(), command.Count);
    // An id of 0 is treated as nothing attached, so it is not announced.
    if (id != 0)
        FrameEvents(frame).EnemySkillInjectedEvent(command.Target, id);
}

void EnemySkillSystem::ProcessConfigCommands(Frame& frame)
{
    for (int32_t p = 0; p < frame.PlayerCount(); ++p) {
        const Lockstep::Command* command = frame.GetPlayerCommand(p);
        if (command == nullptr)
            continue;
        if (const auto* batch = command->As<FrameBatchCommand>()) {
            // Batch operations run in list order. Target and inject operations are handled here;
            // others are ignored, including SetEnemySkillConfigCommand, which is read only as a
            // command of its own.
            for (int32_t i = 0; i < batch->UnitOpCount && size_t(i) < batch->UnitOps.size(); ++i) {
                const Lockstep::Command* op = batch->UnitOps[size_t(i)].get();
                if (op == nullptr)
                    continue;
                if (const auto* targets = op->As<EnemySkillTargetsCommand>())
                    ApplyTargetsCommand(frame, *targets);
                else if (const auto* inject = op->As<InjectEnemySkillsCommand>())
                    ApplyInjectCommand(frame, *inject);
            }
        } else if (const auto* config = command->As<SetEnemySkillConfigCommand>()) {
            ApplyConfigCommand(frame, *config);
        } else if (const auto* targets = command->As<EnemySkillTargetsCommand>()) {
            ApplyTargetsCommand(frame, *targets);
        } else if (const auto* inject = command->As<InjectEnemySkillsCommand>()) {
            ApplyInjectCommand(frame, *inject);
        }
    }
}

void EnemySkillSystem::Update(Frame& frame)
{
    // Once the match has ended, the tick's skill commands are dropped too, not just the skill
    // updates.
    if (Globals(frame).IsMatchEnded != 0)
        return;
    ProcessConfigCommands(frame);
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    frame.ForEach<EnemySkillComponent>([&](EntityHandle entity, EnemySkillComponent& skill) {
        auto* enemy = frame.TryGet<EnemyComponent>(entity);
        // Stunned enemies are not excluded, so their skill logic still runs during a stun.
        if (enemy == nullptr || enemy->State == uint8_t(EnemyState::Spawning)
            || enemy->State == uint8_t(EnemyState::Dead))
            return;
        if (const auto* logic = EnemySkillLogicCatalog::Get(skill.SkillIndex))
            logic->Update(frame, dt, entity, *enemy, skill);
    });
}
