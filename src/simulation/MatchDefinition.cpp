/*
 * Fixes what a match is made of: the globals and component types its state may hold, the commands
 * it accepts, and the ordered list of systems for one configuration. The constructor fills the
 * schema and the command registry once, the same for every mode. The mode flags come in only when
 * the systems are created, so a match's mode changes which systems exist, not which state types or
 * commands do. The name listing goes through that same creation step, so the two cannot drift
 * apart.
 */
#include "simulation/MatchDefinition.h"

#include "simulation/commands/CommandCatalogue.h"
#include "simulation/state/BountyComponent.h"
#include "simulation/state/CaptainComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/EnemySkillComponent.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/PentagramShamanComponent.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/SodaSelfZoneComponent.h"
#include "simulation/state/SpellSlotComponent.h"
#include "simulation/systems/board/CaptainMoveSystem.h"
#include "simulation/systems/board/CaptainSpawnSystem.h"
#include "simulation/systems/board/HeroMoveSystem.h"
#include "simulation/systems/board/UnitSwapSystem.h"
#include "simulation/systems/enemies/BountyCooldownSystem.h"
#include "simulation/systems/enemies/BountySpawnSystem.h"
#include "simulation/systems/enemies/BountyTimeoutSystem.h"
#include "simulation/systems/enemies/DebuffSyncSystem.h"
#include "simulation/systems/enemies/EnemyDamageSystem.h"
#include "simulation/systems/enemies/EnemyMovementSystem.h"
#include "simulation/systems/enemies/EnemyMovementTypeCommandSystem.h"
#include "simulation/systems/enemies/EnemySkillSystem.h"
#include "simulation/systems/enemies/ProjectileSyncSystem.h"
#include "simulation/systems/enemies/SpeedModifierSystem.h"
#include "simulation/systems/heroes/AttackProcStackSystem.h"
#include "simulation/systems/heroes/HeroAttackCooldownSystem.h"
#include "simulation/systems/heroes/HeroAttackRangeSystem.h"
#include "simulation/systems/heroes/HeroStaticSpeedRateSystem.h"
#include "simulation/systems/heroes/SkillInteractionSystem.h"
#include "simulation/systems/heroes/SodaSelfZoneCleanupSystem.h"
#include "simulation/systems/heroes/WaveGrowthStackSystem.h"
#include "simulation/systems/idle/IdleBoardRestoreSystem.h"
#include "simulation/systems/idle/IdleWaveSystem.h"
#include "simulation/systems/match/CellUnlockSystem.h"
#include "simulation/systems/match/GameSpeedSystem.h"
#include "simulation/systems/match/MatchClockSystem.h"
#include "simulation/systems/match/MissionCheckpointSystem.h"
#include "simulation/systems/match/PlayerAddedRelaySystem.h"
#include "simulation/systems/pvp/PvpBattlePointSystem.h"
#include "simulation/systems/pvp/PvpEnemyMovementSystem.h"
#include "simulation/systems/pvp/PvpEnemySpawnSystem.h"
#include "simulation/systems/pvp/PvpLaneLifeSystem.h"
#include "simulation/systems/pvp/PvpRankSystem.h"
#include "simulation/systems/resources/GrantResourceSystem.h"
#include "simulation/systems/resources/InGameUpgradeSystem.h"
#include "simulation/systems/resources/PlayerResourceFallbackInitSystem.h"
#include "simulation/systems/resources/PlayerResourceInitSystem.h"
#include "simulation/systems/resources/RelicEconomyConfigSystem.h"
#include "simulation/systems/resources/SpendResourceSystem.h"
#include "simulation/systems/slots/PvpBanSystem.h"
#include "simulation/systems/slots/PvpBotOwnerSystem.h"
#include "simulation/systems/slots/SwitchSlotControlSystem.h"
#include "simulation/systems/spells/LockedSpellBonusCleanupSystem.h"
#include "simulation/systems/spells/MythicAutoCastSystem.h"
#include "simulation/systems/spells/SpellCooldownBuffSystem.h"
#include "simulation/systems/spells/SpellCooldownSystem.h"
#include "simulation/systems/spells/SpellElementLockSystem.h"
#include "simulation/systems/spells/SpellSummonSystem.h"
#include "simulation/systems/waves/EnemySpawnSystem.h"
#include "simulation/systems/waves/PentagramHeroSlotSystem.h"
#include "simulation/systems/waves/PentagramSystem.h"
#include "simulation/systems/waves/WaveSystem.h"

// Registers every mode's types without looking at a configuration, since none is known here. A
// definition can therefore serve matches of different modes, and a component used in one mode only
// is still part of the schema in the others.
MatchDefinition::MatchDefinition()
{
    // Each type is registered under a name written out as a string, so renaming the C++ type
    // leaves the registered name as it was unless the string is changed too.
    _schema.SetGlobals<MatchGlobals>("MatchGlobals");
    _schema.AddComponent<Transform2D>("Transform2D");
    _schema.AddComponent<SpellSlotComponent>("SpellSlotComponent");
    _schema.AddComponent<HeroComponent>("HeroComponent");
    _schema.AddComponent<HeroAttackComponent>("HeroAttackComponent");
    _schema.AddComponent<CaptainComponent>("CaptainComponent");
    _schema.AddComponent<EnemyComponent>("EnemyComponent");
    _schema.AddComponent<EnemySkillComponent>("EnemySkillComponent");
    _schema.AddComponent<BountyComponent>("BountyComponent");
    _schema.AddComponent<PentagramShamanComponent>("PentagramShamanComponent");
    _schema.AddComponent<SodaSelfZoneComponent>("SodaSelfZoneComponent");
    CommandCatalogue::RegisterAll(_commands);
}

// Builds a fresh set of systems on each call and hands their ownership to the caller; nothing is
// kept in the definition. The order of the vector is the order of the add calls below, so moving a
// line moves that system for every mode that has it. With all mode flags off the list holds 43
// systems; with PvP alone it holds 48, as five more join and the spawner and movement systems are
// swapped one for one.
std::vector<std::unique_ptr<Lockstep::System>> MatchDefinition::CreateSystems(
    const Lockstep::SessionConfig& settings) const
{
    // The cast is to a reference, so settings of another type throw std::bad_cast here, before any
    // system is made.
    const auto& config = dynamic_cast<const RuntimeConfig&>(settings);
    std::vector<std::unique_ptr<Lockstep::System>> systems;
    // T appears in no parameter and cannot be deduced, which is why the calls spell out
    // operator(). An absent system leaves no gap: those after it move up, so an index into the
    // list means different systems in different modes. Each T needs a default constructor even
    // where its condition is false, because the condition is tested at run time. Systems receive
    // no configuration here.
    const auto add = [&]<typename T>(bool present) {
        if (present)
            systems.push_back(std::make_unique<T>());
    };
    const bool pvp = config.IsPvpMode;
    add.operator()<PlayerResourceInitSystem>(true);
    add.operator()<PlayerResourceFallbackInitSystem>(true);
    add.operator()<SpendResourceSystem>(true);
    add.operator()<GrantResourceSystem>(true);
    add.operator()<SwitchSlotControlSystem>(true);
    add.operator()<PvpBanSystem>(pvp);
    add.operator()<PvpBotOwnerSystem>(pvp);
    add.operator()<PvpBattlePointSystem>(pvp);
    add.operator()<GameSpeedSystem>(true);
    add.operator()<MatchClockSystem>(true);
    add.operator()<InGameUpgradeSystem>(true);
    add.operator()<CellUnlockSystem>(true);
    add.operator()<MissionCheckpointSystem>(true);
    add.operator()<RelicEconomyConfigSystem>(true);
    add.operator()<PlayerAddedRelaySystem>(true);
    // A dungeon leaves out only the spawning of captains; CaptainMoveSystem stays in the list.
    add.operator()<CaptainSpawnSystem>(!config.IsDungeonMode);
    add.operator()<CaptainMoveSystem>(true);
    add.operator()<HeroMoveSystem>(true);
    add.operator()<UnitSwapSystem>(true);
    add.operator()<WaveGrowthStackSystem>(true);
    add.operator()<AttackProcStackSystem>(true);
    add.operator()<SpellSummonSystem>(true);
    add.operator()<HeroStaticSpeedRateSystem>(true);
    add.operator()<HeroAttackRangeSystem>(true);
    // Depends on the idle flag alone, as IdleWaveSystem does further down, whichever spawner is
    // chosen. With both the balance test and idle flags set, the spawner is the balance test one,
    // yet both of these idle systems are present.
    add.operator()<IdleBoardRestoreSystem>(config.IsIdleMode);
    add.operator()<LockedSpellBonusCleanupSystem>(true);
    add.operator()<SodaSelfZoneCleanupSystem>(true);
    add.operator()<SpellElementLockSystem>(true);
    add.operator()<SpellCooldownBuffSystem>(true);
    add.operator()<SpellCooldownSystem>(true);
    add.operator()<MythicAutoCastSystem>(true);
    add.operator()<HeroAttackCooldownSystem>(true);
    add.operator()<BountySpawnSystem>(true);
    add.operator()<BountyTimeoutSystem>(true);
    add.operator()<BountyCooldownSystem>(true);
    add.operator()<WaveSystem>(true);
    add.operator()<PentagramSystem>(true);
    add.operator()<PentagramHeroSlotSystem>(true);
    // Exactly one spawner; a dungeon takes precedence over every other flag, then PvP.
    if (config.IsDungeonMode)
        add.operator()<DungeonRetakeEnemySpawnSystem>(true);
    else if (pvp)
        add.operator()<PvpEnemySpawnSystem>(true);
    else if (config.IsBalanceTestMode)
        add.operator()<BalanceTestDummySpawnSystem>(true);
    else if (config.IsIdleMode)
        add.operator()<IdleEnemySpawnSystem>(true);
    else
        add.operator()<EnemySpawnSystem>(true);
    add.operator()<EnemyMovementTypeCommandSystem>(true);
    // Chosen by the PvP flag alone, unlike the spawner above. With both the dungeon and PvP flags
    // set, the dungeon spawner is paired with PvP movement, and the other PvP systems are in the
    // list as well.
    if (pvp)
        add.operator()<PvpEnemyMovementSystem>(true);
    else
        add.operator()<EnemyMovementSystem>(true);
    add.operator()<EnemySkillSystem>(true);
    add.operator()<EnemyDamageSystem>(true);
    add.operator()<IdleWaveSystem>(config.IsIdleMode);
    add.operator()<ProjectileSyncSystem>(true);
    add.operator()<SpeedModifierSystem>(true);
    add.operator()<DebuffSyncSystem>(true);
    add.operator()<SkillInteractionSystem>(true);
    add.operator()<PvpLaneLifeSystem>(pvp);
    add.operator()<PvpRankSystem>(pvp);
    return systems;
}

// Needs no existing definition, but creates every system just to ask its name, so it throws on the
// same settings as CreateSystems.
std::vector<std::string> MatchDefinition::SystemNames(const Lockstep::SessionConfig& config)
{
    std::vector<std::string> names;
    // The temporary definition may be gone before the first pass of the loop; the returned vector
    // lives until the loop ends and owns its systems. Each name becomes a string of its own, so
    // the result outlives them.
    for (const auto& system : MatchDefinition().CreateSystems(config))
        names.emplace_back(system->Name());
    return names;
}
