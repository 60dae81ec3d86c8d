#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/DataAsset.h"
#include "game/battle/rules/stats/BonusSpecContext.h"
#include "game/battle/rules/stats/IHeroLevelProvider.h"
#include "game/battle/rules/stats/ISpellLevelProvider.h"
#include "game/battle/rules/stats/IUpgradeLevelProvider.h"
#include "game/battle/rules/stats/IdleRelicCombatRule.h"
#include "game/battle/rules/stats/SlotBonusProfile.h"
#include "game/battle/rules/stats/SlotBonusProfileRegistry.h"
#include "game/battle/rules/stats/SpellIndexDamageBonusTable.h"
#include "game/tables/enums/EDamageType.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/tables/enums/EStatType.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "lockstep/Fixed.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Morvane::Template {

class ISlotBonusSource;
class LocalSlotBonusSource;
class SpecData_HeroDef;
class SpecData_InGameInfo;
class SpecData_Spell;
class SpecData_HeroLevel;
class SpecData_Stage;
class UnitInfo;
class UserDataManager;
class UserHeroModel;
class UserInGameModel;
class UserSpellModel;
struct HeroDefData;

/// The one calculator of hero, spell and slot stats: hero and spell levels, in-battle upgrades, relics, awakenings,
/// captain skins, hero skins, traits, daily buffs and stage debuffs, for the local slot and for every registered
/// remote or bot slot. One instance is shared by the lobby and the battle scene; battle, skills, bots, the HUD and
/// the hero screens ask it.
///
/// Every query names a slot by `playerIndex`: the simulation's zero-based slot (0 and 1 in co-op, lanes 0 to 3 in
/// PvP); a negative index means the local player. Queries never throw for missing data: levels fall back to 1 and
/// bonuses to 0. Percent stats arrive as ratios. Main thread only.
///
///     const float rate = calculator->GetHeroAttackSpeedRate(*hero, slot);
///     const float multiplier = calculator->GetSpellAttackSpeedMultiplier(-1, ESpellElement::Fire);
class StatCalculator final : public Engine::DataAsset {
public:
    static constexpr float PERCENT_TO_RATIO = 0.01f;
    static constexpr float MIN_COOLDOWN_MULTIPLIER = 0.05f;
    static constexpr int PVP_LANE_COUNT = 4;

    /// Builds the idle mode's local profile over the calculator's bonus tables.
    using ProfileFactory = std::function<Engine::Owned<SlotBonusProfile>(BonusSpecContext&)>;

    StatCalculator();
    ~StatCalculator() override;

    /// Raised with the zero-based slot whose remote sources were just registered.
    Engine::Event<int> OnSlotSourcesRegistered;
    /// Raised when any part of the local player's bonus data changes, or the local override is set or cleared.
    Engine::Event<> OnLocalBonusChanged;

    // Registration of remote slots. A negative slot or a missing provider is ignored.
    void RegisterProvider(int slot, Engine::Ref<IUpgradeLevelProvider> provider);
    void RegisterHeroLevelProvider(int slot, Engine::Ref<IHeroLevelProvider> provider);
    void RegisterSpellLevelProvider(int slot, Engine::Ref<ISpellLevelProvider> provider);
    void UnregisterProvider(int slot);
    void UnregisterHeroLevelProvider(int slot);
    void UnregisterSpellLevelProvider(int slot);
    /// Removes the entry only when it is that very provider.
    void UnregisterProviderIfMatches(int slot, const Engine::Ref<IUpgradeLevelProvider>& expected);
    void UnregisterHeroLevelProviderIfMatches(int slot, const Engine::Ref<IHeroLevelProvider>& expected);
    void UnregisterSpellLevelProviderIfMatches(int slot, const Engine::Ref<ISpellLevelProvider>& expected);
    /// Builds a new profile over the source and stores it as the slot's remote profile. Unsafe: the source must
    /// outlive the registration.
    void RegisterSlotBonusSource(int slot, ISlotBonusSource* source);
    void UnregisterSlotBonusSource(int slot);
    void UnregisterSlotBonusSourceIfMatches(int slot, const ISlotBonusSource* source);
    void NotifySlotSourcesRegistered(int slot);
    bool HasSlotSources(int slot);
    /// Empties every remote registration and the local override; at the end of the battle scene.
    void ClearProviders();
    /// Idle mode: the local slot answers from these providers and this profile. Throws std::invalid_argument naming
    /// the first missing argument.
    void SetLocalSlotOverride(Engine::Ref<IHeroLevelProvider> heroLevel, Engine::Ref<ISpellLevelProvider> spellLevel,
        const ProfileFactory& profileFactory);
    void ClearLocalSlotOverride();
    /// Resolves the tables and binds the local models; every query runs it first.
    void Initialize();
    /// The table store to read from; otherwise the global design-table service's.
    void SetSpecDataManager(std::shared_ptr<SpecDataManager> specDataManager);
    /// The player data to read from; otherwise the global service locator's.
    void SetUserDataManager(Engine::Ref<UserDataManager> userDataManager);

    int GetHeroLevel(int heroIndex, int slot);
    int GetSpellLevel(int spellIndex, int slot);
    bool DebugHasLocalBonusOverride() const;
    bool DebugIsLocalBonusAllBound() const;

    // Lookup primitives; `paramIndex` picks one parameter of a multi-parameter stat.
    float GetRelicStat(EStatType type, int slot, int paramIndex = 0);
    float GetAwakeningStat(EStatType type, int slot, int paramIndex = 0);
    float GetDailyBuffStat(EStatType type, int slot, int paramIndex = 0);
    /// 0 for any parameter above 0: captain skins carry one value per stat.
    float GetCommanderSkinStat(EStatType type, int slot, int paramIndex = 0);
    float GetHeroSkinStat(EStatType type, int slot, int heroIdx);
    float GetTraitStat(EStatType type, int slot, int heroIdx, int paramIndex = 0);
    /// Relic + awakening + captain skin + daily buff, main parameters, in that order.
    float GetStatSum(EStatType type, int slot);
    /// The local player's selected difficulty's debuff; 0 in PvP.
    float GetStageDebuffStat(EStatType type);
    const std::vector<float>* GetAwakeningSkillUpgradeParams(int skillIndex, int slot);
    const std::vector<float>* GetCommanderSkinSkillUpgradeParams(int skillIndex, int slot);
    const std::vector<float>* GetTraitSkillUpgradeParams(int skillIndex, int slot);
    /// Of the local profile, unscaled.
    void GetCommanderSkinOwnedStats(std::vector<StatValuePair>& results);
    void GetHeroSkinOwnedStats(int heroIdx, std::vector<StatValuePair>& results);

    // Stat types by element and damage type.
    static EStatType GetSpellDamageStatType(ESpellElement element);
    static EStatType GetSpellAttackSpeedStatType(ESpellElement element);
    static EStatType GetSpellCriticalDamageStatType(ESpellElement element);
    static EStatType GetSpellCriticalChanceStatType(ESpellElement element);
    static EStatType GetSpellBossDamageStatType(ESpellElement element);
    static EStatType GetSpellCoolDownReduceStatType(ESpellElement element);
    static EInGameUpgradeType GetSpellUpgradeType(ESpellElement element);
    static EStatType GetHeroCritChanceStatType(EDamageType damageType);
    static EStatType GetHeroCritDamageStatType(EDamageType damageType);

    // Damage bonuses laid by skills; sources are compared by identity and never dereferenced.
    void RegisterSpellElementDamageBonus(const void* source, int slot, ESpellElement element, float ratio);
    void UnregisterSpellElementDamageBonus(const void* source);
    void RegisterSpellIndexDamageBonus(const void* source, int slot, int spellIndex, float ratio);
    void UnregisterSpellIndexDamageBonus(const void* source);
    float GetSpellElementPassiveBonus(int slot, ESpellElement element) const;
    const SpellIndexDamageBonusTable& SpellIndexDamageBonuses() const noexcept { return _spellIndexDamageBonus; }

    // In-battle attack and criticals.
    int GetInGameHeroFinalAttack(const UnitInfo& unitInfo, int slot, int heroIdx, EDamageType damageType, bool isSkill);
    /// The same from the unit's numbers: base attack and the total attack rate of its modifiers.
    int GetInGameHeroFinalAttack(
        int baseAttack, float modifierAttackRate, int slot, int heroIdx, EDamageType damageType, bool isSkill);
    int64_t GetInGameSpellFinalAttack(int spellBaseAttack, int slot, ESpellElement element, int spellIndex);
    float GetInGameHeroFinalCritChance(const UnitInfo& unitInfo, int slot, EDamageType damageType, int heroIdx);
    float GetInGameHeroFinalCritDamage(const UnitInfo& unitInfo, int slot, EDamageType damageType, int heroIdx);
    /// The same from the unit's base value and the total flat bonus of its modifiers.
    float GetInGameHeroFinalCritChance(
        float baseCritChance, float modifierFlat, int slot, EDamageType damageType, int heroIdx);
    float GetInGameHeroFinalCritDamage(
        float baseCritDamage, float modifierFlat, int slot, EDamageType damageType, int heroIdx);
    float GetInGameSpellFinalCritChance(float spellBaseCritChance, int slot, ESpellElement element);
    float GetInGameSpellFinalCritDamage(float spellBaseCritDamage, int slot, ESpellElement element);
    float GetSpellCriticalChance(int slot, ESpellElement element);
    float GetSpellCriticalDamage(int slot, ESpellElement element);
    /// Fixed-point rates.
    Lockstep::Fixed GetUpgradeBuffRate(EInGameUpgradeType type, int slot);
    Lockstep::Fixed GetSpellBuffRate(ESpellElement element, int slot);
    float GetHeroDamageStatRate(int slot, int heroIdx, EDamageType damageType, bool isSkill);
    float GetSpellDamageStatRatio(int slot, ESpellElement element);

    // Speed, cooldown, range, capacity.
    float GetHeroAttackSpeedRate(const HeroDefData& hero, int slot);
    float GetHeroEffectiveCoolDown(const HeroDefData& hero, int slot);
    float GetSpellAttackSpeedMultiplier(int slot, ESpellElement element);
    float GetHeroAttackRange(const HeroDefData& hero, int slot);
    float GetInGameCommanderRange(float baseRange, int slot);
    int GetInGameMaxSpellCount(int slot);

    // Display and out-game values.
    int64_t GetOutGameHeroAttack(int heroIndex, int slot);
    int64_t GetInGameHeroDisplayAttack(int heroIndex, int slot);
    int64_t GetOutGameSpellAttack(int spellIndex, int slot);
    int64_t GetInGameSpellDisplayAttack(int spellIndex, int slot);
    float GetOutGameHeroCoolDown(int heroIndex, int slot);
    float GetHeroLevelStatBonus(int heroIndex, EStatType type, int slot);

    // Bonus getters.
    float GetSlowAmplifyMultiplier(int slot, int heroIdx);
    float GetAllyEnemyDamageBonus(int slot, int heroIdx);
    float GetHeroConditionalDamageBonus(EStatType type, int slot, int heroIdx);
    float GetUltimateDamageBonus(int slot, int heroIdx);
    float GetExecuteDamageBonus(int slot, int heroIdx);
    float GetDebuffTargetDamageBonus(int slot, int heroIdx);
    float GetStunDamageBonus(int slot, int heroIdx);
    float GetDefenseReduceBonus(int slot, int heroIdx);
    float GetSpellBossDamage(int slot, ESpellElement element);
    float GetIdleBossEarlyDamageBonus(int slot);
    float GetMergeUpgradeChance(int slot);
    float GetSpellSellBonusRate(int slot);
    float GetMissionCoinBonusRate(int slot);
    float GetGambleChanceBonus(ESpellGrade grade, int slot);
    float GetGambleRefundChance(int slot);
    float GetLegendaryShareChance(int slot);
    float GetHeroSummonMagicStone(int slot);
    float GetSpellSellLuckyStoneChance(int slot);

    // Situational rates.
    float GetCoinScaledAttackRate(int slot);
    float GetLowLifeDamageRate(int slot, int heroIdx);
    float GetIdleRelicDamageRate(int slot);
    int GetLostLife(int slot);
    bool IsIdleLocalSlot(int slot);

protected:
    void OnEnable() override;

private:
    bool EnsureSpecData();
    Engine::Ref<SlotBonusProfile> TryResolveBonusProfile(EStatType type, int slot);
    Engine::Ref<IUpgradeLevelProvider> ResolveProvider(int slot);
    Engine::Ref<IHeroLevelProvider> ResolveHeroLevelProvider(int slot);
    Engine::Ref<ISpellLevelProvider> ResolveSpellLevelProvider(int slot);
    float RelicAwakeningCommanderSkin(EStatType type, int slot);
    float SumHeroDamageStat(EStatType type, int slot, int heroIdx);
    /// The value with a critical stat's bonuses added: every damage type's and the typed one's, each from the
    /// slot's profile and the hero's traits.
    float AddHeroCritStats(float value, EStatType allTypes, EStatType typed, int slot, int heroIdx);
    /// The trait stat of the hero `heroIdx` names; 0 where no hero is named (a negative index).
    float HeroTraitStat(EStatType type, int slot, int heroIdx);
    float GetSimCoinScaledRate(int slot);
    void CacheLostLife();
    void HandleLocalSourceChanged(const ESlotBonusPart& part);

    std::shared_ptr<SpecDataManager> _specDataManager;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    std::shared_ptr<SpecData_InGameUpgrade> _specInGameUpgrade;
    std::shared_ptr<SpecData_InGameInfo> _specInGameInfo;
    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_HeroLevel> _specHeroLevel;
    std::shared_ptr<SpecData_Stage> _specStage;
    bool _isSpecResolved = false;

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<UserHeroModel> _userHeroModel;
    Engine::Ref<UserSpellModel> _userSpellModel;

    BonusSpecContext _bonusSpecContext;
    Engine::Owned<LocalSlotBonusSource> _localSource;
    std::unique_ptr<SlotBonusProfileRegistry> _profileRegistry;
    IdleRelicCombatRule _idleRelicCombatRule;

    std::map<int, Engine::Ref<IUpgradeLevelProvider>> _upgradeProviders;
    std::map<int, Engine::Ref<IHeroLevelProvider>> _heroLevelProviders;
    std::map<int, Engine::Ref<ISpellLevelProvider>> _spellLevelProviders;
    Engine::Ref<IHeroLevelProvider> _localHeroLevelOverride;
    Engine::Ref<ISpellLevelProvider> _localSpellLevelOverride;

    struct ElementDamageBonus {
        const void* Source;
        int Slot;
        ESpellElement Element;
        float Ratio;
    };
    std::vector<ElementDamageBonus> _elementDamageBonuses;
    SpellIndexDamageBonusTable _spellIndexDamageBonus;

    int32_t _lostLifeFrame = -1;
    int _sharedLostLife = 0;
    std::array<int, PVP_LANE_COUNT> _laneLostLife {};
};

} // namespace Morvane::Template
