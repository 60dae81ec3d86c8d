/*
 * Answers battle and display queries about a slot's attack, criticals, cooldowns, ranges and
 * chances by adding up bonuses from several sources. Queries bind spec tables and the local
 * player's models on demand, then pick the slot's data: the local slot reads models or an
 * override, other slots read registered providers and remote profiles. Profile terms, in-battle
 * upgrades and bonuses laid by skills are then summed, and attacks multiply a base by 1 plus that
 * sum. Final attacks use 16.16 fixed point, while display attacks are computed in float. A remote
 * slot must be registered first, or its lookups fall back to level 1 and bonus 0.
 */
#include "game/battle/rules/stats/StatCalculator.h"

#include "engine/base/Rounding.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/LocalSlotBonusSource.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/core/RLog.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IIdleInGameUpgradeService.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

namespace {

constexpr int64_t FixedOne = Lockstep::Fixed::RawOne;

/// The calculator's own float to fixed point: × 65536 in single precision, truncated toward zero.
int64_t FpRaw(float value)
{
    // The cut loses less than 1/65536 of a ratio: 0.1 becomes 6553.6 and is stored as 6553.
    return Engine::TruncateToInt<int64_t>(value * 65536.0f);
}

/// floor((a × b + 2^15) / 2^32): the 16.16 product rounded to 1/65536 and cut to its integer part. 128 bits keep
/// attacks from 2^31 up exact.
int64_t FixedProductToInt(int64_t a, int64_t b)
{
    // Both factors carry 16 fraction bits, so the product carries 32. An attack of 100 (6553600)
    // times 1.5 (98304) is 644245094400, and the shift by 32 gives 150. The added half lifts a
    // product that lies within 2^-17 below a whole number up to it. The shift floors, so a
    // negative product goes down: -0.5 becomes -1.
    const __int128 product = static_cast<__int128>(a) * b + (FixedOne / 2);
    const __int128 floored = product >> 32;
    // The shifted product can still be wider than 64 bits, so it is held at the limits before the
    // cast, which would otherwise drop its high bits.
    if (floored > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (floored < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(floored);
}

bool IsElemental(ESpellElement element)
{
    return element == ESpellElement::Fire || element == ESpellElement::Water || element == ESpellElement::Lightning;
}

// Computes the stat type from the element's numeric value, so the values of both enums are part of
// the contract: renumbering either one silently selects other stats. Elements outside the three
// accepted ones give None, for which no profile resolves, so their term in a sum is 0.
EStatType ElementStat(ESpellElement element, int scale, int offset)
{
    if (!IsElemental(element))
        return EStatType::None;
    return static_cast<EStatType>(scale * static_cast<int>(element) + offset);
}

} // namespace

StatCalculator::StatCalculator() = default;
StatCalculator::~StatCalculator() = default;

// Builds the local source and the registry once, then puts the bindings back to their starting
// state. The source must exist before the registry, because the local profile is constructed over
// it. Clearing the models and unbinding the source makes the next Initialize fetch them again. A
// second call keeps the registry, and so its remote entries and override.
void StatCalculator::OnEnable()
{
    if (!_localSource)
        _localSource = Engine::New<LocalSlotBonusSource>();
    if (!_profileRegistry)
        _profileRegistry = std::make_unique<SlotBonusProfileRegistry>(
            Engine::New<SlotBonusProfile>(_bonusSpecContext, *_localSource));
    // Dropping the flag first makes EnsureSpecData fetch the tables again instead of returning at
    // once.
    _isSpecResolved = false;
    EnsureSpecData();
    _userInGameModel = {};
    _userHeroModel = {};
    _userSpellModel = {};
    _localSource->Unbind();
    // Unsubscribing before subscribing keeps a repeated call from adding the handler twice, which
    // would raise OnLocalBonusChanged twice for one change.
    _localSource->OnChanged().Unsubscribe(this, &StatCalculator::HandleLocalSourceChanged);
    _localSource->OnChanged().Subscribe(this, &StatCalculator::HandleLocalSourceChanged);
}

// Takes effect at the next EnsureSpecData call, because the flag is lowered here and the tables
// are fetched there. Until then the tables fetched earlier stay in use. A null manager sends that
// lookup to the service locator.
void StatCalculator::SetSpecDataManager(std::shared_ptr<SpecDataManager> specDataManager)
{
    _specDataManager = std::move(specDataManager);
    _isSpecResolved = false;
}

// Does not touch models that are already held: Initialize fills empty ones only, so they stay
// until OnEnable clears them.
void StatCalculator::SetUserDataManager(Engine::Ref<UserDataManager> userDataManager)
{
    _userDataManager = std::move(userDataManager);
}

// Fetches the tables from the injected manager or, without one, from the located service. The flag
// rises only when the context and all six tables are there, so a partial result is retried by the
// next call. Tables found so far are already stored, which is why readers check the single table
// they need rather than the flag.
bool StatCalculator::EnsureSpecData()
{
    if (_isSpecResolved)
        return true;
    std::shared_ptr<SpecDataManager> manager = _specDataManager;
    if (!manager) {
        const Engine::Ref<ISpecDataService> service = GlobalServiceLocator::Instance().Get<ISpecDataService>();
        if (!service)
            return false;
        manager = service->Manager();
    }
    if (!manager)
        return false;
    _specHeroDef = manager->GetSpecData<SpecData_HeroDef>();
    _specInGameUpgrade = manager->GetSpecData<SpecData_InGameUpgrade>();
    _specInGameInfo = manager->GetSpecData<SpecData_InGameInfo>();
    _specSpell = manager->GetSpecData<SpecData_Spell>();
    _specHeroLevel = manager->GetSpecData<SpecData_HeroLevel>();
    _specStage = manager->GetSpecData<SpecData_Stage>();
    const bool contextResolved = _bonusSpecContext.Resolve(manager);
    _isSpecResolved = contextResolved && _specHeroDef && _specInGameUpgrade && _specInGameInfo && _specSpell
        && _specHeroLevel && _specStage;
    return _isSpecResolved;
}

// Runs at the start of many queries, so it returns early once the models and the local source are
// bound. Otherwise it fills just the missing models, which lets one that appears later be picked
// up by a later query. Without a data manager it leaves things as they are, and callers must cope
// with null models.
void StatCalculator::Initialize()
{
    if (!_localSource)
        OnEnable();
    EnsureSpecData();
    if (_userInGameModel && _userHeroModel && _userSpellModel && _localSource->IsAllBound())
        return;
    Engine::Ref<UserDataManager> manager = _userDataManager;
    if (!manager)
        manager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (!manager)
        return;
    if (!_userInGameModel)
        _userInGameModel = manager->UserInGameModel();
    if (!_userHeroModel)
        _userHeroModel = manager->UserHeroModel();
    if (!_userSpellModel)
        _userSpellModel = manager->UserSpellModel();
    // Reached on each call until the source reports all its parts bound, so Bind may run several
    // times with the same manager.
    _localSource->Bind(manager);
}

// The changed part is dropped: listeners learn that some local bonus changed, not which one, and
// have to read their values again.
void StatCalculator::HandleLocalSourceChanged(const ESlotBonusPart&)
{
    OnLocalBonusChanged.Raise();
}

// Registration.

void StatCalculator::RegisterProvider(int slot, Engine::Ref<IUpgradeLevelProvider> provider)
{
    // A negative slot or null provider is ignored, so the map holds no null entries. A second
    // registration replaces the first. The hero and spell variants below follow the same rule.
    if (slot >= 0 && provider)
        _upgradeProviders[slot] = std::move(provider);
}

void StatCalculator::RegisterHeroLevelProvider(int slot, Engine::Ref<IHeroLevelProvider> provider)
{
    if (slot >= 0 && provider)
        _heroLevelProviders[slot] = std::move(provider);
}

void StatCalculator::RegisterSpellLevelProvider(int slot, Engine::Ref<ISpellLevelProvider> provider)
{
    if (slot >= 0 && provider)
        _spellLevelProviders[slot] = std::move(provider);
}

void StatCalculator::UnregisterProvider(int slot)
{
    _upgradeProviders.erase(slot);
}
void StatCalculator::UnregisterHeroLevelProvider(int slot)
{
    _heroLevelProviders.erase(slot);
}
void StatCalculator::UnregisterSpellLevelProvider(int slot)
{
    _spellLevelProviders.erase(slot);
}

namespace {
// Erases the entry only while it is still the expected one. If one owner registered for slot 2 and
// another has since replaced it, the first owner's late removal leaves the newer provider in
// place. A null expectation removes nothing.
template <typename Map, typename Expected> void EraseIfMatches(Map& map, int slot, const Expected& expected)
{
    if (!expected)
        return;
    const auto found = map.find(slot);
    if (found != map.end() && found->second == expected)
        map.erase(found);
}
} // namespace

void StatCalculator::UnregisterProviderIfMatches(int slot, const Engine::Ref<IUpgradeLevelProvider>& expected)
{
    EraseIfMatches(_upgradeProviders, slot, expected);
}

void StatCalculator::UnregisterHeroLevelProviderIfMatches(int slot, const Engine::Ref<IHeroLevelProvider>& expected)
{
    EraseIfMatches(_heroLevelProviders, slot, expected);
}

void StatCalculator::UnregisterSpellLevelProviderIfMatches(int slot, const Engine::Ref<ISpellLevelProvider>& expected)
{
    EraseIfMatches(_spellLevelProviders, slot, expected);
}

// Wraps the source in a new profile that shares this calculator's spec context. The registry is
// created on demand, so a source may be registered before the first query. The registry stores
// slots 0 to 5 and ignores higher ones.
void StatCalculator::RegisterSlotBonusSource(int slot, ISlotBonusSource* source)
{
    if (slot < 0 || !source)
        return;
    if (!_profileRegistry)
        OnEnable();
    _profileRegistry->SetRemote(slot, Engine::New<SlotBonusProfile>(_bonusSpecContext, *source));
}

void StatCalculator::UnregisterSlotBonusSource(int slot)
{
    if (slot >= 0 && _profileRegistry)
        _profileRegistry->ClearRemote(slot);
}

// The registry holds profiles rather than sources, so the match is made by asking the profile
// whether it was built from this source. An entry built from another source stays.
void StatCalculator::UnregisterSlotBonusSourceIfMatches(int slot, const ISlotBonusSource* source)
{
    if (!source || !_profileRegistry)
        return;
    const Engine::Ref<SlotBonusProfile> profile = _profileRegistry->Remote(slot);
    if (profile && profile->IsFrom(*source))
        _profileRegistry->ClearRemote(slot);
}

// The register methods raise no event themselves, so a registrar has to call this after its last
// source for the slot. Called earlier, it would let listeners read a half-filled slot.
void StatCalculator::NotifySlotSourcesRegistered(int slot)
{
    OnSlotSourcesRegistered.Raise(slot);
}

// Judges by the hero level provider alone: a slot that has just spell, upgrade or bonus sources
// reports false. Initialize runs first because the local slot answers from the hero model, which
// may not be bound yet.
bool StatCalculator::HasSlotSources(int slot)
{
    Initialize();
    return static_cast<bool>(ResolveHeroLevelProvider(slot));
}

// Drops the remote sources and the local override, which raises OnLocalBonusChanged if an override
// profile was set. Damage bonuses laid by skills are not cleared here; their sources have to
// unregister them.
void StatCalculator::ClearProviders()
{
    _upgradeProviders.clear();
    _heroLevelProviders.clear();
    _spellLevelProviders.clear();
    if (_profileRegistry)
        _profileRegistry->ClearAllRemote();
    ClearLocalSlotOverride();
}

// Replaces the local slot's hero levels, spell levels and bonus profile as one unit. The arguments
// are checked before anything changes. The factory runs and its profile is stored before the two
// level providers are, so a throwing factory or a null profile leaves the earlier providers in
// place. The event comes last so that listeners read the new state.
void StatCalculator::SetLocalSlotOverride(Engine::Ref<IHeroLevelProvider> heroLevel,
    Engine::Ref<ISpellLevelProvider> spellLevel, const ProfileFactory& profileFactory)
{
    if (!heroLevel)
        throw std::invalid_argument("heroLevel");
    if (!spellLevel)
        throw std::invalid_argument("spellLevel");
    if (!profileFactory)
        throw std::invalid_argument("profileFactory");
    if (!_profileRegistry)
        OnEnable();
    Engine::Owned<SlotBonusProfile> profile = profileFactory(_bonusSpecContext);
    _profileRegistry->SetLocalOverride(std::move(profile));
    _localHeroLevelOverride = std::move(heroLevel);
    _localSpellLevelOverride = std::move(spellLevel);
    RLog::Log("[에너지최대] 로컬 슬롯 소스 오버라이드 설정 (방치형 등 - 아웃게임 보너스 미적용 상태)");
    OnLocalBonusChanged.Raise();
}

// The level overrides are dropped in any case, while the log line and the event depend on the
// registry having held an override profile. The setter stores all three together, so the profile
// stands for the whole set, and clearing twice raises one event.
void StatCalculator::ClearLocalSlotOverride()
{
    _localHeroLevelOverride = {};
    _localSpellLevelOverride = {};
    if (!_profileRegistry || !_profileRegistry->ClearLocalOverride())
        return;
    RLog::Log("[에너지최대] 로컬 슬롯 소스 오버라이드 해제");
    OnLocalBonusChanged.Raise();
}

bool StatCalculator::DebugHasLocalBonusOverride() const
{
    return _profileRegistry && _profileRegistry->HasLocalOverride();
}

bool StatCalculator::DebugIsLocalBonusAllBound() const
{
    return _localSource && _localSource->IsAllBound();
}

// Providers.

Engine::Ref<IUpgradeLevelProvider> StatCalculator::ResolveProvider(int slot)
{
    // The local slot reads upgrade levels straight from the in-game model; unlike hero and spell
    // levels they have no override here. The model may be null before Initialize, so callers of
    // this resolver and the two below run that first.
    if (SlotBonusProfileRegistry::IsLocalSlot(slot))
        return Engine::Ref<IUpgradeLevelProvider>(_userInGameModel);
    const auto found = _upgradeProviders.find(slot);
    return found == _upgradeProviders.end() ? Engine::Ref<IUpgradeLevelProvider> {} : found->second;
}

Engine::Ref<IHeroLevelProvider> StatCalculator::ResolveHeroLevelProvider(int slot)
{
    // The override wins over the player's own model, so a mode can present other hero levels
    // without altering the model. A remote slot with no entry gives an empty handle, which callers
    // read as level 1.
    if (SlotBonusProfileRegistry::IsLocalSlot(slot)) {
        if (_localHeroLevelOverride)
            return _localHeroLevelOverride;
        return Engine::Ref<IHeroLevelProvider>(_userHeroModel);
    }
    const auto found = _heroLevelProviders.find(slot);
    return found == _heroLevelProviders.end() ? Engine::Ref<IHeroLevelProvider> {} : found->second;
}

Engine::Ref<ISpellLevelProvider> StatCalculator::ResolveSpellLevelProvider(int slot)
{
    if (SlotBonusProfileRegistry::IsLocalSlot(slot)) {
        if (_localSpellLevelOverride)
            return _localSpellLevelOverride;
        return Engine::Ref<ISpellLevelProvider>(_userSpellModel);
    }
    const auto found = _spellLevelProviders.find(slot);
    return found == _spellLevelProviders.end() ? Engine::Ref<ISpellLevelProvider> {} : found->second;
}

// Without a provider the level is 1, so formulas built on level minus 1 add no steps.
int StatCalculator::GetHeroLevel(int heroIndex, int slot)
{
    Initialize();
    const Engine::Ref<IHeroLevelProvider> provider = ResolveHeroLevelProvider(slot);
    return provider ? provider->GetHeroLevel(heroIndex) : 1;
}

int StatCalculator::GetSpellLevel(int spellIndex, int slot)
{
    Initialize();
    const Engine::Ref<ISpellLevelProvider> provider = ResolveSpellLevelProvider(slot);
    return provider ? provider->GetSpellLevel(spellIndex) : 1;
}

// Lookup primitives.

Engine::Ref<SlotBonusProfile> StatCalculator::TryResolveBonusProfile(EStatType type, int slot)
{
    // Initialize runs only after a profile was found, so a type of None or a slot without an entry
    // costs no binding work. It must still run before the caller reads the profile, because the
    // stats depend on the bound source and the spec context.
    if (!_profileRegistry)
        OnEnable();
    Engine::Ref<SlotBonusProfile> profile = _profileRegistry->TryResolve(type, slot);
    if (profile)
        Initialize();
    return profile;
}

// This and the getters below return a single kind of bonus, and 0 when the slot has no profile, so
// an unregistered slot adds nothing to a sum.
float StatCalculator::GetRelicStat(EStatType type, int slot, int paramIndex)
{
    const auto profile = TryResolveBonusProfile(type, slot);
    return profile ? profile->GetRelicStat(type, paramIndex) : 0.0f;
}

float StatCalculator::GetAwakeningStat(EStatType type, int slot, int paramIndex)
{
    const auto profile = TryResolveBonusProfile(type, slot);
    return profile ? profile->GetAwakeningStat(type, paramIndex) : 0.0f;
}

float StatCalculator::GetDailyBuffStat(EStatType type, int slot, int paramIndex)
{
    const auto profile = TryResolveBonusProfile(type, slot);
    return profile ? profile->GetDailyBuffStat(type, paramIndex) : 0.0f;
}

// Commander skins carry one value per stat, so parameter indices above 0 have nothing to read and
// give 0.
float StatCalculator::GetCommanderSkinStat(EStatType type, int slot, int paramIndex)
{
    if (paramIndex > 0)
        return 0.0f;
    const auto profile = TryResolveBonusProfile(type, slot);
    return profile ? profile->GetCommanderSkinStat(type) : 0.0f;
}

float StatCalculator::GetHeroSkinStat(EStatType type, int slot, int heroIdx)
{
    const auto profile = TryResolveBonusProfile(type, slot);
    return profile ? profile->GetHeroSkinStat(type, heroIdx) : 0.0f;
}

float StatCalculator::GetTraitStat(EStatType type, int slot, int heroIdx, int paramIndex)
{
    const auto profile = TryResolveBonusProfile(type, slot);
    return profile ? profile->GetTraitStat(type, heroIdx, paramIndex) : 0.0f;
}

// A negative hero index stands for "no hero" and skips the trait term. GetTraitStat passes the
// index on unchecked, so callers that may have no hero come through here.
float StatCalculator::HeroTraitStat(EStatType type, int slot, int heroIdx)
{
    return heroIdx >= 0 ? GetTraitStat(type, slot, heroIdx, 0) : 0.0f;
}

// The sums below read several kinds of bonus of one stat and slot, which all come from the same profile: it is
// resolved once for the sum rather than once for each kind, with the terms added in the same order as before.

namespace {

/// The relic, awakening and commander skin terms, the first three of every sum below, in their order.
float RelicAwakeningCommanderSkinOf(const SlotBonusProfile& profile, EStatType type)
{
    // Float addition depends on order, so swapping terms can change the last bit of the sum. After
    // a later truncation to an integer, that bit can move a result by 1.
    float sum = profile.GetRelicStat(type, 0);
    sum += profile.GetAwakeningStat(type, 0);
    sum += profile.GetCommanderSkinStat(type);
    return sum;
}

float ProfileStatSum(const SlotBonusProfile* profile, EStatType type)
{
    if (!profile)
        return 0.0f;
    float sum = RelicAwakeningCommanderSkinOf(*profile, type);
    sum += profile->GetDailyBuffStat(type, 0);
    return sum;
}

float ProfileTraitStat(const SlotBonusProfile* profile, EStatType type, int heroIdx)
{
    return profile ? profile->GetTraitStat(type, heroIdx, 0) : 0.0f;
}

} // namespace

// Adds relic, awakening, commander skin and daily buff. Hero skin and trait terms are left out
// because they need a hero index; callers that have one add them.
float StatCalculator::GetStatSum(EStatType type, int slot)
{
    const auto profile = TryResolveBonusProfile(type, slot);
    return ProfileStatSum(profile.TryGet(), type);
}

// The same as GetStatSum but without the daily buff, so switching a caller between the two changes
// whether daily buffs count for its stat.
float StatCalculator::RelicAwakeningCommanderSkin(EStatType type, int slot)
{
    const auto resolved = TryResolveBonusProfile(type, slot);
    const SlotBonusProfile* profile = resolved.TryGet();
    return profile ? RelicAwakeningCommanderSkinOf(*profile, type) : 0.0f;
}

// Reads the stage's value for the current difficulty, with None treated as Normal. PvP matches
// have no stage debuff. Percent stats are scaled to a ratio so that they can be combined with
// profile terms. The sign is left to the caller: the slow multiplier subtracts the value, the ally
// and enemy damage bonus adds it.
float StatCalculator::GetStageDebuffStat(EStatType type)
{
    if (type == EStatType::None)
        return 0.0f;
    Initialize();
    if (!_specStage || !_userInGameModel)
        return 0.0f;
    EDifficultyLevel difficulty = _userInGameModel->Difficulty();
    if (difficulty == EDifficultyLevel::None)
        difficulty = EDifficultyLevel::Normal;
    const float value = _specStage->GetStatDebuffValue(difficulty, type);
    if (value == 0.0f || MatchSessionType::IsPvpMatch())
        return 0.0f;
    return _bonusSpecContext.IsPercentStat(type, 0) ? value * PERCENT_TO_RATIO : value;
}

// SkillUpgrade serves only to resolve the profile; the lookup itself goes by skill index. The
// result is nullptr when the slot has no profile, so callers must check it. The two methods below
// work alike.
const std::vector<float>* StatCalculator::GetAwakeningSkillUpgradeParams(int skillIndex, int slot)
{
    const auto profile = TryResolveBonusProfile(EStatType::SkillUpgrade, slot);
    return profile ? profile->GetAwakeningSkillUpgradeParams(skillIndex) : nullptr;
}

const std::vector<float>* StatCalculator::GetCommanderSkinSkillUpgradeParams(int skillIndex, int slot)
{
    const auto profile = TryResolveBonusProfile(EStatType::SkillUpgrade, slot);
    return profile ? profile->GetCommanderSkinSkillUpgradeParams(skillIndex) : nullptr;
}

const std::vector<float>* StatCalculator::GetTraitSkillUpgradeParams(int skillIndex, int slot)
{
    const auto profile = TryResolveBonusProfile(EStatType::SkillUpgrade, slot);
    return profile ? profile->GetTraitSkillUpgradeParams(skillIndex) : nullptr;
}

// The list is cleared before the profile is read, so entries from an earlier call never remain.
// LocalProfile returns the override while one is set, so the list then describes the override.
void StatCalculator::GetCommanderSkinOwnedStats(std::vector<StatValuePair>& results)
{
    Initialize();
    results.clear();
    if (_profileRegistry)
        _profileRegistry->LocalProfile()->GetCommanderSkinOwnedStats(results);
}

void StatCalculator::GetHeroSkinOwnedStats(int heroIdx, std::vector<StatValuePair>& results)
{
    Initialize();
    results.clear();
    if (_profileRegistry)
        _profileRegistry->LocalProfile()->GetHeroSkinOwnedStats(heroIdx, results);
}

// Stat types by element and damage type.

EStatType StatCalculator::GetSpellDamageStatType(ESpellElement element)
{
    return ElementStat(element, 1, 3);
}
EStatType StatCalculator::GetSpellAttackSpeedStatType(ESpellElement element)
{
    return ElementStat(element, 1, 8);
}
EStatType StatCalculator::GetSpellCriticalDamageStatType(ESpellElement element)
{
    // Each element takes four neighbouring values here: an element numbered 1 gives 45 for
    // critical damage, 46 for critical chance, 47 for boss damage and 48 for cooldown. The factor
    // 4 steps over the other three kinds, so a new kind inside the block would need all four
    // formulas changed.
    return ElementStat(element, 4, 41);
}
EStatType StatCalculator::GetSpellCriticalChanceStatType(ESpellElement element)
{
    return ElementStat(element, 4, 42);
}
EStatType StatCalculator::GetSpellBossDamageStatType(ESpellElement element)
{
    return ElementStat(element, 4, 43);
}
EStatType StatCalculator::GetSpellCoolDownReduceStatType(ESpellElement element)
{
    return ElementStat(element, 4, 44);
}

// The guard matters as much as the offset: without it any other element would be cast to some
// unrelated upgrade type.
EInGameUpgradeType StatCalculator::GetSpellUpgradeType(ESpellElement element)
{
    if (!IsElemental(element))
        return EInGameUpgradeType::None;
    return static_cast<EInGameUpgradeType>(static_cast<int>(element) + 4);
}

// Damage types other than the two listed give None, which resolves no profile, so such a hit gets
// the shared critical stat and no typed one.
EStatType StatCalculator::GetHeroCritChanceStatType(EDamageType damageType)
{
    switch (damageType) {
    case EDamageType::Physical:
        return EStatType::HeroPhysicalCriticalChance;
    case EDamageType::Magical:
        return EStatType::HeroMagicalCriticalChance;
    default:
        return EStatType::None;
    }
}

EStatType StatCalculator::GetHeroCritDamageStatType(EDamageType damageType)
{
    switch (damageType) {
    case EDamageType::Physical:
        return EStatType::HeroPhysicalCriticalDamage;
    case EDamageType::Magical:
        return EStatType::HeroMagicalCriticalDamage;
    default:
        return EStatType::None;
    }
}

// Spell damage bonuses laid by skills.

void StatCalculator::RegisterSpellElementDamageBonus(const void* source, int slot, ESpellElement element, float ratio)
{
    // One source holds one entry. Registering again replaces slot, element and ratio together, so
    // a skill that refreshes its bonus does not stack it. A null source is refused because it
    // could not be told apart when unregistering.
    if (!source)
        return;
    for (ElementDamageBonus& entry : _elementDamageBonuses) {
        if (entry.Source == source) {
            entry = ElementDamageBonus { source, slot, element, ratio };
            return;
        }
    }
    _elementDamageBonuses.push_back(ElementDamageBonus { source, slot, element, ratio });
}

void StatCalculator::UnregisterSpellElementDamageBonus(const void* source)
{
    std::erase_if(_elementDamageBonuses, [source](const ElementDamageBonus& entry) { return entry.Source == source; });
}

void StatCalculator::RegisterSpellIndexDamageBonus(const void* source, int slot, int spellIndex, float ratio)
{
    _spellIndexDamageBonus.Register(source, slot, spellIndex, ratio);
}

void StatCalculator::UnregisterSpellIndexDamageBonus(const void* source)
{
    _spellIndexDamageBonus.Unregister(source);
}

// Slots are compared exactly, with no translation of a negative local slot. Callers must pass the
// slot number that was used at registration.
float StatCalculator::GetSpellElementPassiveBonus(int slot, ESpellElement element) const
{
    float sum = 0.0f;
    for (const ElementDamageBonus& entry : _elementDamageBonuses) {
        if (entry.Slot == slot && entry.Element == element)
            sum += entry.Ratio;
    }
    return sum;
}

// In-battle upgrade rates.

bool StatCalculator::IsIdleLocalSlot(int slot)
{
    // Both conditions are needed: other slots of an idle match, and the local slot of other match
    // types, take the ordinary path.
    return MatchSessionType::Current() == EMatchType::Idle && SlotBonusProfileRegistry::IsLocalSlot(slot);
}

Lockstep::Fixed StatCalculator::GetUpgradeBuffRate(EInGameUpgradeType type, int slot)
{
    Initialize();
    // The idle mode's upgrades live in its own upgrade service, which answers for the idle local slot.
    if (IsIdleLocalSlot(slot)) {
        const auto idle = GlobalServiceLocator::Instance().Get<IIdleInGameUpgradeService>();
        return idle ? Lockstep::Fixed::FromRaw(FpRaw(idle->GetBuffRate(type))) : Lockstep::Fixed::Zero();
    }
    const Engine::Ref<IUpgradeLevelProvider> provider = ResolveProvider(slot);
    if (!provider || !_specInGameUpgrade)
        return Lockstep::Fixed::Zero();
    const int level = provider->GetUpgradeLevel(type);
    // Level 1 is the starting level and carries no buff, so the table is asked for level minus 1
    // steps: a level of 4 reads the buff accumulated over 3. The table's value is already raw
    // fixed point, unlike the idle service's float above.
    if (level <= 1)
        return Lockstep::Fixed::Zero();
    return Lockstep::Fixed::FromRaw(_specInGameUpgrade->GetAccumulatedBuff(type, level - 1));
}

Lockstep::Fixed StatCalculator::GetSpellBuffRate(ESpellElement element, int slot)
{
    if (!IsElemental(element))
        return Lockstep::Fixed::Zero();
    return GetUpgradeBuffRate(GetSpellUpgradeType(element), slot);
}

// Damage rates.

float StatCalculator::SumHeroDamageStat(EStatType type, int slot, int heroIdx)
{
    // Adds the hero's own skin and trait to the shared terms. The profile is resolved once, and a
    // slot without one gives 0.
    const auto resolved = TryResolveBonusProfile(type, slot);
    const SlotBonusProfile* profile = resolved.TryGet();
    if (!profile)
        return 0.0f;
    float sum = RelicAwakeningCommanderSkinOf(*profile, type);
    sum += profile->GetHeroSkinStat(type, heroIdx);
    sum += profile->GetTraitStat(type, heroIdx, 0);
    sum += profile->GetDailyBuffStat(type, 0);
    return sum;
}

// The parts are added, not multiplied: 0.10 for hero attack, 0.05 for physical damage and 0.20 for
// skill damage make 0.35, to which the coin, lost life and idle relic rates are added. A hit
// counts as either skill or basic attack, never both. Damage that is neither physical nor magical
// skips the typed part.
float StatCalculator::GetHeroDamageStatRate(int slot, int heroIdx, EDamageType damageType, bool isSkill)
{
    float rate = SumHeroDamageStat(EStatType::HeroAttack, slot, heroIdx);
    if (damageType == EDamageType::Physical)
        rate += SumHeroDamageStat(EStatType::HeroPhysicalDamage, slot, heroIdx);
    else if (damageType == EDamageType::Magical)
        rate += SumHeroDamageStat(EStatType::HeroMagicalDamage, slot, heroIdx);
    rate += SumHeroDamageStat(isSkill ? EStatType::HeroSkillDamage : EStatType::HeroBasicAttack, slot, heroIdx);
    rate += GetCoinScaledAttackRate(slot);
    rate += GetLowLifeDamageRate(slot, heroIdx);
    rate += GetIdleRelicDamageRate(slot);
    return rate;
}

float StatCalculator::GetSpellDamageStatRatio(int slot, ESpellElement element)
{
    // For a non-elemental spell the type is None and this term is 0, so only the bonuses shared by
    // all spells remain.
    float ratio = GetStatSum(GetSpellDamageStatType(element), slot);
    ratio += GetStatSum(EStatType::AllSpellDamage, slot);
    // The hero index of -1 leaves trait bonuses out, since no hero is given for a spell.
    ratio += GetLowLifeDamageRate(slot, -1);
    ratio += GetCoinScaledAttackRate(slot);
    ratio += GetIdleRelicDamageRate(slot);
    return ratio;
}

int StatCalculator::GetInGameHeroFinalAttack(
    const UnitInfo& unitInfo, int slot, int heroIdx, EDamageType damageType, bool isSkill)
{
    // A unit whose attack is disabled deals 0 here, before any bonus is looked up.
    if (unitInfo.IsAttackDisabled())
        return 0;
    return GetInGameHeroFinalAttack(
        unitInfo.BaseStat().Attack, unitInfo.GetTotalModifier().AttackRate, slot, heroIdx, damageType, isSkill);
}

// Multiplies the base by 1 plus the upgrade, modifier and stat rates. A base of 100 with rates
// 0.5, 0.25 and 0.25 has a multiplier of 2.0, raw 131072, and gives 200. The modifier and stat
// rates are cut to fixed point separately before the sum, so adding them as floats first could
// change the last unit. Rates summing below -1 make the result negative, as only the int range
// bounds it.
int StatCalculator::GetInGameHeroFinalAttack(
    int baseAttack, float modifierAttackRate, int slot, int heroIdx, EDamageType damageType, bool isSkill)
{
    // The base passes through float, which holds whole numbers exactly up to 2^24; a larger base
    // may be rounded before the multiplication.
    const int64_t attack = FpRaw(static_cast<float>(baseAttack));
    const int64_t upgrade = GetUpgradeBuffRate(EInGameUpgradeType::UpgradeHero, slot).Raw;
    const int64_t modifier = FpRaw(modifierAttackRate);
    const int64_t stat = FpRaw(GetHeroDamageStatRate(slot, heroIdx, damageType, isSkill));
    const int64_t multiplier = upgrade + modifier + stat + FixedOne;
    // Damage is kept below 2^31; a result beyond it is held at the limit rather than wrapped to a negative hit.
    return static_cast<int>(std::clamp<int64_t>(FixedProductToInt(attack, multiplier),
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The element upgrade and the stat ratio join in one multiplier instead of multiplying each other:
// a base of 200 with an upgrade of 0.5 and a ratio of 0.25 gives 200 × 1.75 = 350. The result
// stays 64 bits wide and is not held to the int range as a hero's is.
int64_t StatCalculator::GetInGameSpellFinalAttack(int spellBaseAttack, int slot, ESpellElement element, int spellIndex)
{
    int64_t elementRate = FixedOne;
    if (IsElemental(element))
        elementRate += GetUpgradeBuffRate(GetSpellUpgradeType(element), slot).Raw;
    float ratio = GetSpellDamageStatRatio(slot, element);
    ratio += GetSpellElementPassiveBonus(slot, element);
    // An index of 0 or below names no particular spell here, so the per-spell table is not asked.
    if (spellIndex > 0)
        ratio += _spellIndexDamageBonus.GetBonus(slot, spellIndex);
    return FixedProductToInt(FpRaw(static_cast<float>(spellBaseAttack)), elementRate + FpRaw(ratio));
}

// Criticals.

float StatCalculator::GetInGameHeroFinalCritChance(
    const UnitInfo& unitInfo, int slot, EDamageType damageType, int heroIdx)
{
    return GetInGameHeroFinalCritChance(
        unitInfo.BaseStat().CriticalChance, unitInfo.GetTotalModifier().CriticalChanceFlat, slot, damageType, heroIdx);
}

float StatCalculator::GetInGameHeroFinalCritDamage(
    const UnitInfo& unitInfo, int slot, EDamageType damageType, int heroIdx)
{
    return GetInGameHeroFinalCritDamage(
        unitInfo.BaseStat().CriticalDamage, unitInfo.GetTotalModifier().CriticalDamageFlat, slot, damageType, heroIdx);
}

// Adds the critical stat shared by all damage types, then the typed one, then the trait terms of
// both. With base and modifier at 0.15, a shared stat of 0.10 and a typed stat of 0.05 the result
// is 0.30, without traits. Each type is resolved once and used for two terms. There is no cap, so
// a chance can exceed 1.
float StatCalculator::AddHeroCritStats(float value, EStatType allTypes, EStatType typed, int slot, int heroIdx)
{
    const auto all = TryResolveBonusProfile(allTypes, slot);
    const auto byType = TryResolveBonusProfile(typed, slot);
    value += ProfileStatSum(all.TryGet(), allTypes);
    value += ProfileStatSum(byType.TryGet(), typed);
    value += ProfileTraitStat(all.TryGet(), allTypes, heroIdx);
    value += ProfileTraitStat(byType.TryGet(), typed, heroIdx);
    return value;
}

float StatCalculator::GetInGameHeroFinalCritChance(
    float baseCritChance, float modifierFlat, int slot, EDamageType damageType, int heroIdx)
{
    return AddHeroCritStats(baseCritChance + modifierFlat, EStatType::HeroCriticalChance,
        GetHeroCritChanceStatType(damageType), slot, heroIdx);
}

float StatCalculator::GetInGameHeroFinalCritDamage(
    float baseCritDamage, float modifierFlat, int slot, EDamageType damageType, int heroIdx)
{
    return AddHeroCritStats(baseCritDamage + modifierFlat, EStatType::HeroCriticalDamage,
        GetHeroCritDamageStatType(damageType), slot, heroIdx);
}

float StatCalculator::GetSpellCriticalChance(int slot, ESpellElement element)
{
    float chance = GetStatSum(GetSpellCriticalChanceStatType(element), slot);
    chance += GetStatSum(EStatType::AllSpellCriticalChance, slot);
    return chance;
}

float StatCalculator::GetSpellCriticalDamage(int slot, ESpellElement element)
{
    float damage = GetStatSum(GetSpellCriticalDamageStatType(element), slot);
    damage += GetStatSum(EStatType::AllSpellCriticalDamage, slot);
    return damage;
}

// The general hero critical chance also raises spells, on top of the element's and the all-spell
// values. It is read without a trait term, because a spell has no hero index. The terms are summed
// apart and joined at the end, so regrouping them may change the last bit.
float StatCalculator::GetInGameSpellFinalCritChance(float spellBaseCritChance, int slot, ESpellElement element)
{
    const float spellChance = GetSpellCriticalChance(slot, element);
    float hero = GetRelicStat(EStatType::HeroCriticalChance, slot, 0);
    hero += GetAwakeningStat(EStatType::HeroCriticalChance, slot, 0);
    hero += GetCommanderSkinStat(EStatType::HeroCriticalChance, slot, 0);
    hero += GetDailyBuffStat(EStatType::HeroCriticalChance, slot, 0);
    hero += spellBaseCritChance;
    return spellChance + hero;
}

// Follows the same pattern as the critical chance above, with the damage stats; a term added to
// one usually belongs in the other as well.
float StatCalculator::GetInGameSpellFinalCritDamage(float spellBaseCritDamage, int slot, ESpellElement element)
{
    const float spellDamage = GetSpellCriticalDamage(slot, element);
    float hero = GetRelicStat(EStatType::HeroCriticalDamage, slot, 0);
    hero += GetAwakeningStat(EStatType::HeroCriticalDamage, slot, 0);
    hero += GetCommanderSkinStat(EStatType::HeroCriticalDamage, slot, 0);
    hero += GetDailyBuffStat(EStatType::HeroCriticalDamage, slot, 0);
    hero += spellBaseCritDamage;
    return spellDamage + hero;
}

// Daily buffs do not count for boss damage, and a non-elemental spell gets 0 because no shared
// boss stat is added.
float StatCalculator::GetSpellBossDamage(int slot, ESpellElement element)
{
    return RelicAwakeningCommanderSkin(GetSpellBossDamageStatType(element), slot);
}

// Attack speed and cooldown.

float StatCalculator::GetHeroLevelStatBonus(int heroIndex, EStatType type, int slot)
{
    // Sums the stat upgrades that a hero has unlocked by level and scales them from percent to
    // ratio once at the end. The level is read for the hero index as given, while the rows are
    // matched on its base hero, so heroes with the same base share rows. Without a provider the
    // level is 1, and rows unlocked at level 1 still count.
    Initialize();
    if (!_specHeroLevel)
        return 0.0f;
    const Engine::Ref<IHeroLevelProvider> provider = ResolveHeroLevelProvider(slot);
    const int level = provider ? provider->GetHeroLevel(heroIndex) : 1;
    const int baseHero = _specHeroDef ? _specHeroDef->GetBaseHeroIdx(heroIndex) : heroIndex;
    float sum = 0.0f;
    for (const HeroLevelData& row : _specHeroLevel->datas) {
        if (row.HeroIdx != baseHero || row.SkillType != ESkillType::StatUpgrade || row.UnlockLevel > level)
            continue;
        // Stat types and parameters are paired by position, so the shorter list sets the bound. A
        // type listed twice in one row is added twice.
        const size_t count = std::min(row.StatType.size(), row.SkillParameter.size());
        for (size_t i = 0; i < count; ++i) {
            if (row.StatType[i] == type)
                sum += row.SkillParameter[i];
        }
    }
    return PERCENT_TO_RATIO * sum;
}

float StatCalculator::GetHeroAttackSpeedRate(const HeroDefData& hero, int slot)
{
    float rate = GetHeroLevelStatBonus(hero.HeroIdx, EStatType::HeroAttackSpeed, slot);
    rate += GetTraitStat(EStatType::HeroAttackSpeed, slot, hero.HeroIdx, 0);
    rate += GetStatSum(EStatType::HeroAttackSpeed, slot);
    // The floor at 0 means a negative total cannot lengthen the cooldown, and it keeps the divisor
    // used by the cooldown formula at 1 or more.
    return std::max(0.0f, rate);
}

float StatCalculator::GetHeroEffectiveCoolDown(const HeroDefData& hero, int slot)
{
    return hero.Cooldown / (GetHeroAttackSpeedRate(hero, slot) + 1.0f);
}

// Counts only the hero's level and trait bonuses, so it can be longer than the effective cooldown,
// which also includes the slot's relic, awakening, commander skin and daily buff sum. An unknown
// hero gives 0.
float StatCalculator::GetOutGameHeroCoolDown(int heroIndex, int slot)
{
    Initialize();
    const SpecRow<HeroDefData> hero = _specHeroDef ? _specHeroDef->GetHeroData(heroIndex) : SpecRow<HeroDefData> {};
    if (!hero)
        return 0.0f;
    const float rate = GetHeroLevelStatBonus(heroIndex, EStatType::HeroAttackSpeed, slot)
        + GetTraitStat(EStatType::HeroAttackSpeed, slot, heroIndex, 0);
    return hero->Cooldown / (std::max(0.0f, rate) + 1.0f);
}

// Larger bonuses lower the result: 0.10 for all spells, 0.05 element speed and 0.15 element
// reduction give 1 - 0.30 = 0.70. The floor keeps stacked bonuses from bringing it to zero or
// below. Daily buffs count in the all-spell part only.
float StatCalculator::GetSpellAttackSpeedMultiplier(int slot, ESpellElement element)
{
    const float all = GetStatSum(EStatType::AllSpellCoolDownReduce, slot);
    const float elementSpeed = RelicAwakeningCommanderSkin(GetSpellAttackSpeedStatType(element), slot);
    const float elementReduce = RelicAwakeningCommanderSkin(GetSpellCoolDownReduceStatType(element), slot);
    return std::max(MIN_COOLDOWN_MULTIPLIER, 1.0f - (all + (elementSpeed + elementReduce)));
}

// Ranges and capacity.

float StatCalculator::GetHeroAttackRange(const HeroDefData& hero, int slot)
{
    return hero.AttackRange + GetStatSum(EStatType::IdleHeroRange, slot);
}

float StatCalculator::GetInGameCommanderRange(float baseRange, int slot)
{
    // The bonuses are a flat distance added to the base, not a rate. These are the four kinds that
    // GetStatSum adds, in the same order.
    float range = GetRelicStat(EStatType::CommanderRange, slot, 0);
    range += GetAwakeningStat(EStatType::CommanderRange, slot, 0);
    range += GetCommanderSkinStat(EStatType::CommanderRange, slot, 0);
    range += GetDailyBuffStat(EStatType::CommanderRange, slot, 0);
    return range + baseRange;
}

int StatCalculator::GetInGameMaxSpellCount(int slot)
{
    // The bonus is cut toward zero before it is added, so a sum of 2.9 gives 2 extra spells.
    const int capacity = Engine::TruncateToInt(RelicAwakeningCommanderSkin(EStatType::MaxSpellCapacity, slot));
    // Resolving the profile skips Initialize when the slot has none, so it is run here to have the
    // table ready for the base count.
    Initialize();
    // The idle mode's base count and upgrades come from its own upgrade service.
    if (IsIdleLocalSlot(slot))
        if (const auto idle = GlobalServiceLocator::Instance().Get<IIdleInGameUpgradeService>())
            return capacity + idle->GetBaseMaxSpellCount() + idle->GetMaxSpellCountBonus();
    const SpecRow<InGameInfoData> info = _specInGameInfo ? _specInGameInfo->GetData() : SpecRow<InGameInfoData> {};
    return capacity + (info ? info->MaxSpellCount : 0);
}

// Display and out-game values.

int64_t StatCalculator::GetOutGameHeroAttack(int heroIndex, int slot)
{
    Initialize();
    const SpecRow<HeroDefData> hero = _specHeroDef ? _specHeroDef->GetHeroData(heroIndex) : SpecRow<HeroDefData> {};
    if (!hero)
        return 0;
    const Engine::Ref<IHeroLevelProvider> provider = ResolveHeroLevelProvider(slot);
    // Levels count from 1, so the growth uses level minus 1. With level 5, a slope of 0.25 and an
    // attack of 100 the grown attack is (4 × 0.25 + 1) × 100 = 200, and a level bonus of 0.5 makes
    // it 300. The bonus multiplies the grown attack rather than the base alone. Without a provider
    // there are no steps.
    const int levelSteps = provider ? provider->GetHeroLevel(heroIndex) - 1 : 0;
    const float levelBonus = GetHeroLevelStatBonus(heroIndex, EStatType::HeroAttack, slot);
    const float attack = (static_cast<float>(levelSteps) * hero->SlopRate + 1.0f) * static_cast<float>(hero->Attack);
    return Engine::TruncateToInt<int64_t>((1.0f + levelBonus) * attack);
}

// Multiplies the out-game attack, already cut to a whole number, by 1 plus upgrade and stat rates:
// 300 with 0.5 and 0.25 shows 525. The rate is that of a basic attack, and no unit modifier
// enters. The work is done in float, so rounding can differ from the fixed-point hit. An unknown
// hero shows 0.
int64_t StatCalculator::GetInGameHeroDisplayAttack(int heroIndex, int slot)
{
    Initialize();
    const float upgrade = static_cast<float>(GetUpgradeBuffRate(EInGameUpgradeType::UpgradeHero, slot).Raw) / 65536.0f;
    const SpecRow<HeroDefData> hero = _specHeroDef ? _specHeroDef->GetHeroData(heroIndex) : SpecRow<HeroDefData> {};
    const float rate = hero ? GetHeroDamageStatRate(slot, heroIndex, hero->DamageType, false) : 0.0f;
    const float outGame = static_cast<float>(GetOutGameHeroAttack(heroIndex, slot));
    return Engine::TruncateToInt<int64_t>((upgrade + 1.0f + rate) * outGame);
}

int64_t StatCalculator::GetOutGameSpellAttack(int spellIndex, int slot)
{
    Initialize();
    const SpecRow<SpellData> spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData> {};
    if (!spell)
        return 0;
    // Spells grow by level steps like heroes but have no unlocked stat bonus on top, so level 1
    // returns the table's attack unchanged.
    const Engine::Ref<ISpellLevelProvider> provider = ResolveSpellLevelProvider(slot);
    const int levelSteps = provider ? provider->GetSpellLevel(spellIndex) - 1 : 0;
    return Engine::TruncateToInt<int64_t>(
        (static_cast<float>(levelSteps) * spell->SlopRate + 1.0f) * static_cast<float>(spell->Attack));
}

int64_t StatCalculator::GetInGameSpellDisplayAttack(int spellIndex, int slot)
{
    Initialize();
    const SpecRow<SpellData> spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData> {};
    if (!spell)
        return 0;
    const ESpellElement element = spell->SpellElement;
    // Starting at 1 keeps the out-game attack in the result: with an upgrade of 0.5, a ratio of
    // 0.25 and skill bonuses of 0.25 the factor is 2.0, so 200 is shown as 400.
    float base = 1.0f;
    if (IsElemental(element))
        base = 1.0f + static_cast<float>(GetSpellBuffRate(element, slot).Raw) / 65536.0f;
    const float ratio = GetSpellDamageStatRatio(slot, element);
    // The skill bonuses are matched on the exact slot number, so a negative slot is first turned
    // into the user's own. The profile and level lookups accept the negative form and keep the
    // slot as passed.
    const int bonusSlot = slot < 0 ? LocalPlayerSlotResolver::UserSlot() : slot;
    const float bonuses
        = GetSpellElementPassiveBonus(bonusSlot, element) + _spellIndexDamageBonus.GetBonus(bonusSlot, spellIndex);
    const float outGame = static_cast<float>(GetOutGameSpellAttack(spellIndex, slot));
    return Engine::TruncateToInt<int64_t>((base + (ratio + bonuses)) * outGame);
}

// Bonus getters.

float StatCalculator::GetSlowAmplifyMultiplier(int slot, int heroIdx)
{
    // The stage debuff works against the player here and is therefore subtracted: a bonus of 0.5
    // and a debuff of 0.25 give a multiplier of 1.25 without a trait. The floor at 0 keeps a
    // strong debuff from turning the multiplier negative.
    const float value = RelicAwakeningCommanderSkin(EStatType::SlowAmplify, slot)
        - GetStageDebuffStat(EStatType::SlowAmplify) + HeroTraitStat(EStatType::SlowAmplify, slot, heroIdx);
    return std::max(0.0f, value + 1.0f);
}

float StatCalculator::GetAllyEnemyDamageBonus(int slot, int heroIdx)
{
    // Returns a bonus and not a multiplier, so 0 is the neutral value, and it may be negative
    // because nothing is clamped.
    return RelicAwakeningCommanderSkin(EStatType::AllyEnemyDamage, slot)
        + GetStageDebuffStat(EStatType::AllyEnemyDamage) + HeroTraitStat(EStatType::AllyEnemyDamage, slot, heroIdx);
}

// Shared by the ultimate, execute and debuffed-target bonuses. Daily buffs do not count, and the
// hero index reaches the trait lookup unchecked.
float StatCalculator::GetHeroConditionalDamageBonus(EStatType type, int slot, int heroIdx)
{
    return RelicAwakeningCommanderSkin(type, slot) + GetTraitStat(type, slot, heroIdx, 0);
}

float StatCalculator::GetUltimateDamageBonus(int slot, int heroIdx)
{
    return GetHeroConditionalDamageBonus(EStatType::UltimateDamage, slot, heroIdx);
}

float StatCalculator::GetExecuteDamageBonus(int slot, int heroIdx)
{
    return GetHeroConditionalDamageBonus(EStatType::ExecuteDamage, slot, heroIdx);
}

float StatCalculator::GetDebuffTargetDamageBonus(int slot, int heroIdx)
{
    return GetHeroConditionalDamageBonus(EStatType::DebuffTargetDamage, slot, heroIdx);
}

// Unlike the conditional bonuses above, this one includes the daily buff, and a negative hero
// index skips the trait.
float StatCalculator::GetStunDamageBonus(int slot, int heroIdx)
{
    return GetStatSum(EStatType::StunDamage, slot) + HeroTraitStat(EStatType::StunDamage, slot, heroIdx);
}

float StatCalculator::GetDefenseReduceBonus(int slot, int heroIdx)
{
    return GetStatSum(EStatType::DefenseReduce, slot) + HeroTraitStat(EStatType::DefenseReduce, slot, heroIdx);
}

// This getter and the ones below return the plain profile sum with no base value and no cap, so a
// chance above 1 is passed on as it is.
float StatCalculator::GetMergeUpgradeChance(int slot)
{
    return GetStatSum(EStatType::MergeUpgradeChance, slot);
}
float StatCalculator::GetSpellSellBonusRate(int slot)
{
    return GetStatSum(EStatType::SpellSellBonus, slot);
}
float StatCalculator::GetMissionCoinBonusRate(int slot)
{
    return GetStatSum(EStatType::MissionCoinBonus, slot);
}
float StatCalculator::GetGambleRefundChance(int slot)
{
    return GetStatSum(EStatType::RouletteRefundChance, slot);
}
float StatCalculator::GetLegendaryShareChance(int slot)
{
    return GetStatSum(EStatType::CoopLegendarySpellShare, slot);
}
float StatCalculator::GetHeroSummonMagicStone(int slot)
{
    return GetStatSum(EStatType::HeroSummonMagicStone, slot);
}

float StatCalculator::GetSpellSellLuckyStoneChance(int slot)
{
    return GetStatSum(EStatType::SpellSellLuckyStone, slot);
}

// Only two grades have a bonus stat; any other grade gives 0 without a lookup.
float StatCalculator::GetGambleChanceBonus(ESpellGrade grade, int slot)
{
    if (grade == ESpellGrade::Epic)
        return GetStatSum(EStatType::GambleEpicChance, slot);
    if (grade == ESpellGrade::Legendary)
        return GetStatSum(EStatType::GambleLegendaryChance, slot);
    return 0.0f;
}

// Situational rates.

float StatCalculator::GetCoinScaledAttackRate(int slot)
{
    // The local slot uses the model's coin count: a sum of 0.02 with 500 coins gives 0.02 × 500 ×
    // 0.01 = 0.1. When the sum is 0 or the model is missing, a non-negative local slot falls
    // through to the simulation's rate like a remote one. A negative slot cannot index the
    // simulation's arrays and ends at 0.
    if (SlotBonusProfileRegistry::IsLocalSlot(slot)) {
        const float sum = RelicAwakeningCommanderSkin(EStatType::CoinScaledAttack, slot);
        Initialize();
        if (sum > 0.0f && _userInGameModel)
            return sum * static_cast<float>(_userInGameModel->Coin()) * 0.01f;
    }
    if (slot < 0)
        return 0.0f;
    return GetSimCoinScaledRate(slot);
}

float StatCalculator::GetSimCoinScaledRate(int slot)
{
    // The range check comes first because the slot indexes a per-lane array in the match globals
    // below.
    if (slot < 0 || slot >= PVP_LANE_COUNT || !QuantumViewFrame::RunningGame())
        return 0.0f;
    // The predicted frame is preferred and the verified one is the fallback; with neither there is
    // no rate.
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        frame = QuantumViewFrame::Verified();
    if (!frame)
        return 0.0f;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    const float rate = static_cast<float>(globals.RelicCoinScaledAttackRate[size_t(slot)].Raw) / 65536.0f;
    if (rate <= 0.0f)
        return 0.0f;
    // Coins are floored to whole ones before scaling, so a fraction of a coin adds nothing. A rate
    // of 0.5, raw 32768, with 40 coins gives 0.2.
    const int64_t coins = PlayerResourceMutation::ReadCoin(*frame, slot).FloorToInt();
    return rate * static_cast<float>(coins) * 0.01f;
}

// Returns the life lost by the slot's side, and 0 when no game or frame is there. In PvP a slot
// has its own lane; otherwise all slots share one pool. A negative slot means the viewer's own
// lane, with lane 0 used while that is not known.
int StatCalculator::GetLostLife(int slot)
{
    if (!QuantumViewFrame::RunningGame())
        return 0;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        frame = QuantumViewFrame::Verified();
    if (!frame)
        return 0;
    // The shared and per-lane losses are computed together once per frame number, so the many
    // damage queries within one frame reuse them. Life above the maximum counts as 0 lost, which
    // keeps the damage rate from going negative.
    if (frame->Number() != _lostLifeFrame) {
        const MatchGlobals& globals = frame->Globals<MatchGlobals>();
        _sharedLostLife = std::max(0, globals.MaxLife - globals.CurrentLife);
        for (size_t lane = 0; lane < _laneLostLife.size(); ++lane)
            _laneLostLife[lane] = std::max(0, globals.PvpLaneMaxLife[lane] - globals.PvpLaneLife[lane]);
        _lostLifeFrame = frame->Number();
    }
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame->Config());
    if (!config || !config->IsPvpMode)
        return _sharedLostLife;
    int lane = slot;
    if (lane < 0)
        lane = std::max(0, ViewPositionHelper::MyLane());
    if (lane >= PVP_LANE_COUNT)
        return 0;
    return _laneLostLife[size_t(lane)];
}

// The boost applies per point of life lost: 0.01 with 6 points lost adds 0.06. Without a positive
// boost the frame is not read at all.
float StatCalculator::GetLowLifeDamageRate(int slot, int heroIdx)
{
    const float boost
        = GetStatSum(EStatType::LowLifeDamageBoost, slot) + HeroTraitStat(EStatType::LowLifeDamageBoost, slot, heroIdx);
    if (boost <= 0.0f)
        return 0.0f;
    return boost * static_cast<float>(GetLostLife(slot));
}

float StatCalculator::GetIdleRelicDamageRate(int slot)
{
    if (!IsIdleLocalSlot(slot))
        return 0.0f;
    // The count bonus applies on its own, while the retry bonus adds its first parameter once per
    // active stack. Its second parameter is the stack limit, cut to a whole number. With 0.1 for
    // the count, 0.05 per stack and 3 active stacks the rate is 0.25.
    const float countDamage = GetRelicStat(EStatType::IdleRelicCountDamage, slot, 0);
    const float stackDamage = GetRelicStat(EStatType::IdleRetryDamageStack, slot, 0);
    if (stackDamage <= 0.0f)
        return countDamage;
    const int maxStack = Engine::TruncateToInt(GetRelicStat(EStatType::IdleRetryDamageStack, slot, 1));
    return countDamage + stackDamage * static_cast<float>(_idleRelicCombatRule.GetActiveRetryStack(maxStack));
}

float StatCalculator::GetIdleBossEarlyDamageBonus(int slot)
{
    if (!IsIdleLocalSlot(slot))
        return 0.0f;
    // The relic's first parameter is the bonus and its second is handed to the combat rule, which
    // decides whether the early phase still holds. The bonus is given whole or not at all, and the
    // phase is not checked when the relic gives nothing.
    const float value = GetRelicStat(EStatType::IdleBossEarlyDamage, slot, 0);
    if (value <= 0.0f)
        return 0.0f;
    return _idleRelicCombatRule.IsBossEarlyPhase(GetRelicStat(EStatType::IdleBossEarlyDamage, slot, 1)) ? value : 0.0f;
}

} // namespace Morvane::Template
