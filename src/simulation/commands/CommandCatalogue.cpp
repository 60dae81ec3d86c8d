/*
 * Fills a command registry with the simulation's command types, one call for each type in a
 * hand-kept order. The includes above the function are alphabetical and carry no meaning, whereas
 * the sequence of calls follows the type numbers given to CommandOf. Each call names its type as a
 * template argument, so the full class definition has to be included here. Nothing is kept between
 * calls; the registry passed in receives all the results.
 */
#include "simulation/commands/CommandCatalogue.h"

#include "simulation/commands/AddShieldCommand.h"
#include "simulation/commands/ApplyDebuffCommand.h"
#include "simulation/commands/BalanceTestDummySpawnCommand.h"
#include "simulation/commands/BalanceTestWaveStopCommand.h"
#include "simulation/commands/BountySpawnCommand.h"
#include "simulation/commands/CaptainMoveCommand.h"
#include "simulation/commands/CellUnlockCommand.h"
#include "simulation/commands/DamageEnemyBatchCommand.h"
#include "simulation/commands/DamageEnemyCommand.h"
#include "simulation/commands/EnemySkillTargetsCommand.h"
#include "simulation/commands/ForceDefeatCommand.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/GameSpeedCommand.h"
#include "simulation/commands/GrantResourceCommand.h"
#include "simulation/commands/HeroAttackRangeCommand.h"
#include "simulation/commands/HeroCooldownBuffCommand.h"
#include "simulation/commands/HeroDespawnCommand.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/HeroRangeScaleCommand.h"
#include "simulation/commands/HeroStaticSpeedRateCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/HeroTargetModeCommand.h"
#include "simulation/commands/HeroTransformCommand.h"
#include "simulation/commands/IdleBoardRestoreCommand.h"
#include "simulation/commands/IdleBossSummonCommand.h"
#include "simulation/commands/InGameUpgradeCommand.h"
#include "simulation/commands/InjectEnemySkillsCommand.h"
#include "simulation/commands/LockedSpellGrantCommand.h"
#include "simulation/commands/MissionCheckpointCommand.h"
#include "simulation/commands/PentagramHeroEnterCommand.h"
#include "simulation/commands/PentagramHeroLeaveAllCommand.h"
#include "simulation/commands/PentagramHeroLeaveCommand.h"
#include "simulation/commands/ProjectileBatchCommand.h"
#include "simulation/commands/ProjectileDespawnCommand.h"
#include "simulation/commands/ProjectileRedirectCommand.h"
#include "simulation/commands/ProjectileSpawnCommand.h"
#include "simulation/commands/PvpApplyBanCommand.h"
#include "simulation/commands/PvpApplyBotOwnerCommand.h"
#include "simulation/commands/PvpBattlePointCommand.h"
#include "simulation/commands/RelicEconomyConfigCommand.h"
#include "simulation/commands/SetEnemyMovementTypeCommand.h"
#include "simulation/commands/SetEnemySkillConfigCommand.h"
#include "simulation/commands/SkillInteractionCommand.h"
#include "simulation/commands/SodaZoneCommand.h"
#include "simulation/commands/SpeedModifierCommand.h"
#include "simulation/commands/SpellCooldownBuffCommand.h"
#include "simulation/commands/SpellCooldownSetCommand.h"
#include "simulation/commands/SpellElementLockCommand.h"
#include "simulation/commands/SpellGambleCommand.h"
#include "simulation/commands/SpellMergeCommand.h"
#include "simulation/commands/SpellSellCommand.h"
#include "simulation/commands/SpellSummonCommand.h"
#include "simulation/commands/SpendResourceCommand.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/commands/UnitSwapCommand.h"
#include "simulation/commands/WaveJumpCommand.h"

// A new command needs its include and its own call here. Appending the call after the last one
// leaves the position of every earlier type as it was, while inserting or sorting would shift all
// that follow.
void CommandCatalogue::RegisterAll(Lockstep::CommandRegistry& registry)
{
    // The numbering starts at 3 with the first call, so a command's type is its place in this list
    // plus two.
    registry.Register<FrameBatchCommand>();
    // Second and third calls, types 4 and 5: a single hit and the batch of hits are separate types
    // although their entries hold the same fields.
    registry.Register<DamageEnemyCommand>();
    registry.Register<DamageEnemyBatchCommand>();
    registry.Register<SpellSummonCommand>();
    registry.Register<SpellMergeCommand>();
    registry.Register<SpellSellCommand>();
    registry.Register<SpellElementLockCommand>();
    // Eighth call, type 10, which fits the plus-two rule and makes a handy check after an edit
    // higher up.
    registry.Register<CaptainMoveCommand>();
    registry.Register<HeroSummonCommand>();
    registry.Register<HeroTransformCommand>();
    registry.Register<HeroDespawnCommand>();
    registry.Register<HeroRangeScaleCommand>();
    registry.Register<HeroTargetModeCommand>();
    // Fourteenth call, type 16.
    registry.Register<HeroCooldownBuffCommand>();
    registry.Register<SpellCooldownBuffCommand>();
    registry.Register<SpellCooldownSetCommand>();
    registry.Register<HeroMoveCommand>();
    registry.Register<UnitSwapCommand>();
    // Nineteenth call, type 21, followed directly by GameSpeedCommand as 22.
    registry.Register<BountySpawnCommand>();
    registry.Register<GameSpeedCommand>();
    registry.Register<ProjectileSpawnCommand>();
    registry.Register<ProjectileDespawnCommand>();
    registry.Register<ProjectileRedirectCommand>();
    registry.Register<ProjectileBatchCommand>();
    registry.Register<SpeedModifierCommand>();
    // Twenty-sixth call, type 28. The debuff also travels inside FrameBatchCommand, but there as a
    // plain entry without this type.
    registry.Register<ApplyDebuffCommand>();
    registry.Register<SkillInteractionCommand>();
    registry.Register<SpendResourceCommand>();
    registry.Register<GrantResourceCommand>();
    registry.Register<SwitchSlotControlCommand>();
    registry.Register<PvpApplyBanCommand>();
    registry.Register<PvpApplyBotOwnerCommand>();
    registry.Register<PvpBattlePointCommand>();
    // Thirty-fourth call, type 36. In the alphabetical includes it comes first, which shows why
    // the two lists must not be aligned.
    registry.Register<AddShieldCommand>();
    registry.Register<WaveJumpCommand>();
    registry.Register<IdleBossSummonCommand>();
    // The two sandbox commands and ForceDefeatCommand hold the neighbouring types 39, 40 and 41.
    // They are registered unconditionally, whatever the match mode, so the list does not vary
    // between matches.
    registry.Register<BalanceTestDummySpawnCommand>();
    registry.Register<BalanceTestWaveStopCommand>();
    registry.Register<ForceDefeatCommand>();
    registry.Register<SetEnemyMovementTypeCommand>();
    registry.Register<SetEnemySkillConfigCommand>();
    // Forty-second call, type 44.
    registry.Register<EnemySkillTargetsCommand>();
    registry.Register<InjectEnemySkillsCommand>();
    registry.Register<InGameUpgradeCommand>();
    registry.Register<RelicEconomyConfigCommand>();
    registry.Register<LockedSpellGrantCommand>();
    registry.Register<SodaZoneCommand>();
    registry.Register<HeroStaticSpeedRateCommand>();
    // Forty-ninth call, type 51.
    registry.Register<HeroAttackRangeCommand>();
    registry.Register<PentagramHeroEnterCommand>();
    registry.Register<PentagramHeroLeaveCommand>();
    registry.Register<PentagramHeroLeaveAllCommand>();
    registry.Register<MissionCheckpointCommand>();
    // Fifty-fourth call, type 56, with IdleBoardRestoreCommand next as 57.
    registry.Register<CellUnlockCommand>();
    registry.Register<IdleBoardRestoreCommand>();
    registry.Register<SpellGambleCommand>();
}
