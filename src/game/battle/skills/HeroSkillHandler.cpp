/*
 * Builds a hero's skills asynchronously and runs them on each basic attack. Initialize stores the
 * tables and services, then starts one creation task per unlocked skill; when all have ended, the
 * list is sorted with ultimates first and each live skill gets PostInitialize. Attacks walk
 * _entries, whose stored cast pointers spare a type test per skill, while _skills holds the same
 * skills for the plain broadcasts. Clear cancels the creations still running and returns the
 * finished skills to the factory, so it must come before a new factory is stored.
 */
#include "game/battle/skills/HeroSkillHandler.h"

#include "engine/base/Combinators.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/HeroSkillUnlockUtility.h"
#include "game/battle/skills/SkillFactory.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/AttackCountSkillBase.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/units/common/IAllyUnit.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(HeroSkillHandler);

int HeroSkillHandler::OwnerSlot() const
{
    if (const auto placeable = GetComponent<ICellPlaceable>())
        return placeable->OwnerPlayerIndex();
    return -1;
}

void HeroSkillHandler::Initialize(Engine::Owned<SkillFactory> skillFactory,
    std::shared_ptr<const SpecData_Skill> specSkill, std::shared_ptr<const SpecData_HeroLevel> specHeroLevel,
    const HeroDefData& heroData, Engine::Ref<StatCalculator> statCalculator,
    Engine::Owned<ProjectileManager> projectileManager, int localPlayerIndex, int ownerHeroBaseIdx, int ownerHeroLevel,
    bool isRejoinRestore)
{
    // Must run before the members change: it releases the old skills to the factory that is still
    // stored here.
    Clear();
    _lifetimeCts.emplace();
    _skillFactory = std::move(skillFactory);
    _specSkill = std::move(specSkill);
    _specHeroLevel = std::move(specHeroLevel);
    _ownerHeroBaseIdx = ownerHeroBaseIdx;
    _ownerHeroLevel = ownerHeroLevel;
    _isRejoinRestore = isRejoinRestore;
    _statCalculator = std::move(statCalculator);
    _projectileManager = std::move(projectileManager);
    _localPlayerIndex = localPlayerIndex;
    _defaultSkillIndex = heroData.DefaultSkillIndex;
    _initialized = true;
    if (heroData.skillIndex.empty())
        return;
    // Needed before the creations start, because BuildContext copies the flag into each skill's
    // context.
    _isLocalOwner = SlotAuthorityResolver::HasAuthority(OwnerSlot(), localPlayerIndex);
    CreateSkillsAsync(heroData.skillIndex, _lifetimeCts->Token()).Forget();
}

SkillContext HeroSkillHandler::BuildContext(int skillIndex) const
{
    SkillContext context;
    const auto ally = GetComponent<IAllyUnit>();
    context.Owner = Engine::Ref<IUnit>(ally);
    if (ally)
        context.UnitInfo = ally->GetUnitInfo();
    context.StatCalculator = _statCalculator;
    context.ProjectileManager = _projectileManager;
    context.SkillIndex = skillIndex;
    context.IsLocalOwner = _isLocalOwner;
    context.OwnerPlayerIndex = OwnerSlot();
    context.SpecHeroLevel = _specHeroLevel;
    context.OwnerHeroBaseIdx = _ownerHeroBaseIdx;
    context.OwnerHeroLevel = _ownerHeroLevel;
    context.IsRejoinRestore = _isRejoinRestore;
    return context;
}

// Takes the index list by value, since the coroutine can outlive the caller's heroData. Skills
// join the list in the order their creations finish, which need not be the order of the indexes.
Engine::Task<> HeroSkillHandler::CreateSkillsAsync(std::vector<int> skillIndexes, Engine::CancellationToken lifetime)
{
    std::vector<Engine::Task<>> creations;
    for (const int index : skillIndexes) {
        if (index < 1)
            continue;
        if (index != MoleTransformSkillIndex
            && !HeroSkillUnlockUtility::IsSkillUnlocked(
                _specHeroLevel.get(), _ownerHeroBaseIdx, _ownerHeroLevel, index))
            continue;
        creations.push_back(CreateSkillAsync(index, lifetime));
    }
    co_await Engine::WhenAll(std::move(creations));
    // A cancelled run stops here, so it does not sort or initialize the skills of a later
    // Initialize.
    if (lifetime.IsCancellationRequested())
        co_return;
    SortUltimateFirst();
    // Iterates over a copy, so a PostInitialize that changes the list cannot invalidate the loop;
    // the attack loops copy for the same reason.
    for (const auto& skill : std::vector<Engine::Ref<BaseSkill>>(_skills))
        if (skill)
            skill->PostInitialize();
}

Engine::Task<> HeroSkillHandler::CreateSkillAsync(int skillIndex, Engine::CancellationToken lifetime)
{
    if (!_specSkill || !_skillFactory)
        co_return;
    const auto row = _specSkill->GetSkillData(skillIndex);
    if (!row)
        co_return;
    // A worn skin may bring its own template and projectile for the skill; the row is copied only for the latter.
    const int skin = _skinAppearance.TryGetEquippedSkinIdx(_ownerHeroBaseIdx, OwnerSlot()).value_or(0);
    std::string templateKey = _skinAppearance.GetSkillPrefabKey(skin, skillIndex).value_or(std::string());
    SkillData data = *row;
    if (auto projectileKey = _skinAppearance.GetSkillProjectileKey(skin, skillIndex);
        projectileKey && !projectileKey->empty())
        data.ProjectileKey = std::move(*projectileKey);
    // Held locally because Initialize may replace _skillFactory during the wait; a late skill must
    // go back to the factory that made it.
    const Engine::Owned<SkillFactory> factory = _skillFactory;
    const auto skill = co_await factory->CreateAsync(std::move(data), BuildContext(skillIndex), std::move(templateKey));
    if (!skill)
        co_return;
    // Clear has already emptied the lists by now, so a skill that arrives after it is shut down
    // here instead of being added.
    if (lifetime.IsCancellationRequested()) {
        skill->Deactivate();
        factory->Release(skill);
        co_return;
    }
    _entries.push_back(EntryOf(skill));
    _skills.push_back(skill);
}

// The casts are independent, so one skill can fill several fields, for example a mana skill that
// also fires in sequence. A dead reference gives an entry whose pointers are all null, and the
// attack loops skip it by testing the skill.
HeroSkillHandler::SkillEntry HeroSkillHandler::EntryOf(const Engine::Ref<BaseSkill>& skillRef)
{
    SkillEntry entry { .skill = skillRef };
    BaseSkill* skill = skillRef.TryGet();
    if (!skill)
        return entry;
    entry.passive = Engine::CachedCast<PassiveSkillBase>(skill) != nullptr;
    entry.mana = Engine::CachedCast<ManaSkillBase>(skill);
    entry.cooldown = Engine::CachedCast<CooldownSkillBase>(skill);
    entry.counted = Engine::CachedCast<AttackCountSkillBase>(skill);
    entry.probability = Engine::CachedCast<ProbabilitySkillBase>(skill);
    entry.attackOverride = Engine::CachedCast<IAttackOverrideSkill>(skill);
    entry.sequenced = Engine::CachedCast<ISequencedFireSkill>(skill);
    entry.fireSync = Engine::CachedCast<ISkillFireSyncSkill>(skill);
    entry.animated = !Engine::CachedCast<INonAnimatedSkill>(skill);
    return entry;
}

void HeroSkillHandler::SetEntries(std::vector<SkillEntry> entries)
{
    _entries = std::move(entries);
    _skills.clear();
    for (const SkillEntry& entry : _entries)
        _skills.push_back(entry.skill);
}

// Keeps the relative order inside both groups: A, U1, B, U2 becomes U1, U2, A, B. OnBasicAttack
// relies on this, as an ultimate can only block skills that come after it.
void HeroSkillHandler::SortUltimateFirst()
{
    if (_entries.size() < 2)
        return;
    std::vector<SkillEntry> ultimates;
    std::vector<SkillEntry> others;
    for (const SkillEntry& entry : _entries)
        (entry.skill && entry.skill->GetSkillData().Ultimate ? ultimates : others).push_back(entry);
    if (ultimates.empty() || others.empty())
        return;
    ultimates.insert(ultimates.end(), others.begin(), others.end());
    SetEntries(std::move(ultimates));
}

// Offers the attack to each skill in list order and lets its family decide whether it fires. The
// first matching branch wins, so passive is tested before mana, cooldown, count and probability,
// and a skill of no family fires whenever it is allowed.
int HeroSkillHandler::OnBasicAttack(const Engine::Ref<IEnemy>& target)
{
    bool ultimateFired = false;
    float delay = 0.0f;
    int animationSkill = 0;
    bool defaultFired = false;
    bool notifyFireSync = false;

    for (const SkillEntry& entry : std::vector<SkillEntry>(_entries)) {
        BaseSkill* skill = entry.skill.TryGet();
        if (!skill)
            continue;
        // Sequenced skills fire one after another: if two of them last 0.3 and 0.2, they get
        // delays 0 and 0.3, and a third gets 0.5. One that does not fire adds nothing.
        ISequencedFireSkill* sequenced = entry.sequenced;
        if (sequenced)
            sequenced->SetFireStartDelay(delay);
        const bool ultimate = skill->GetSkillData().Ultimate;
        // Once an ultimate has fired, further ultimates may still fire but other skills may not.
        const bool allowed = !ultimateFired || ultimate;
        bool fired = false;
        if (entry.passive) {
            // A passive skill acts on an attack only as an override, and an earlier ultimate does
            // not block it.
            if (entry.attackOverride) {
                entry.attackOverride->ExecuteOverrideAttack(target);
                fired = true;
            }
        } else if (entry.mana) {
            // Charged even when an ultimate blocks the shot, so the attack still counts towards
            // the mana; the attack counter below works the same way.
            entry.mana->ChargeMana();
            fired = allowed && entry.mana->TryExecute(target);
        } else if (entry.cooldown) {
            fired = allowed && entry.cooldown->TryExecute(target);
        } else if (entry.counted) {
            entry.counted->IncrementCount();
            fired = allowed && entry.counted->TryFirePending(target);
        } else if (entry.probability) {
            fired = allowed && entry.probability->TryExecute(target);
        } else if (allowed) {
            skill->Execute(target);
            fired = true;
        }
        if (!fired)
            continue;

        const int index = skill->GetSkillData().SkillIndex;
        const bool hasRow = index > 0;
        // The default skill is only remembered here; the first other animated skill that fired
        // chooses the animation.
        if (hasRow && entry.animated) {
            if (index == _defaultSkillIndex)
                defaultFired = true;
            else if (animationSkill == 0)
                animationSkill = index;
        }
        if (sequenced)
            delay += sequenced->FireDuration();
        if (ultimate)
            ultimateFired = true;
        // The default skill and attack overrides do not trigger the fire sync. The call waits
        // until the loop is done, so listeners are told at most once per attack.
        if (hasRow && index != _defaultSkillIndex && !entry.attackOverride)
            notifyFireSync = true;
    }
    if (notifyFireSync)
        NotifySkillFireSync(target);
    // With default index 10: if 10 and 25 fired the result is 25, if only 10 fired it is 10.
    // Otherwise it is 0, also when the skills that fired have no animation or no positive index.
    return animationSkill != 0 || !defaultFired ? animationSkill : _defaultSkillIndex;
}

// Uses the same delay chain as OnBasicAttack, but only for probability skills and without the
// ultimate block.
void HeroSkillHandler::TriggerProbabilitySkills(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    float delay = 0.0f;
    bool anyFired = false;
    for (const SkillEntry& entry : std::vector<SkillEntry>(_entries)) {
        // The raw pointer leads into the skill, so it is used only while the reference still
        // holds.
        ProbabilitySkillBase* probability = entry.skill ? entry.probability : nullptr;
        if (!probability)
            continue;
        ISequencedFireSkill* sequenced = entry.sequenced;
        if (sequenced)
            sequenced->SetFireStartDelay(delay);
        if (!probability->TryExecute(target))
            continue;
        if (sequenced)
            delay += sequenced->FireDuration();
        anyFired = true;
    }
    if (anyFired)
        NotifySkillFireSync(target);
}

// Reaches each live listener in the list, including skills that did not fire themselves.
void HeroSkillHandler::NotifySkillFireSync(const Engine::Ref<IEnemy>& target)
{
    for (const SkillEntry& entry : std::vector<SkillEntry>(_entries))
        if (entry.skill && entry.fireSync)
            entry.fireSync->OnSkillFireSync(target);
}

void HeroSkillHandler::RefreshAuthority()
{
    if (!_initialized)
        return;
    _isLocalOwner = SlotAuthorityResolver::HasAuthority(OwnerSlot(), _localPlayerIndex);
    for (const auto& skill : std::vector<Engine::Ref<BaseSkill>>(_skills))
        if (skill)
            skill->RefreshAuthority(_isLocalOwner);
}

void HeroSkillHandler::RefreshGaugeRequirements()
{
    // The cast yields null both for a dead reference and for a skill without the interface, so one
    // test covers both.
    for (const auto& skill : std::vector<Engine::Ref<BaseSkill>>(_skills))
        if (auto* gauge = dynamic_cast<IGaugeRequirementRefreshable*>(skill.TryGet()))
            gauge->RefreshGaugeRequirement();
}

void HeroSkillHandler::SetUIVisible(bool visible)
{
    for (const auto& skill : std::vector<Engine::Ref<BaseSkill>>(_skills))
        if (skill)
            skill->SetUIVisible(visible);
}

bool HeroSkillHandler::HasPendingResult() const
{
    return std::ranges::any_of(_skills, [](const Engine::Ref<BaseSkill>& skill) {
        const auto* pending = dynamic_cast<const ISkillResultPending*>(skill.TryGet());
        return pending && pending->IsResultPending();
    });
}

void HeroSkillHandler::Clear()
{
    if (!_initialized && _skills.empty())
        return;
    // Cancelled first, so creations still waiting drop their skills when they resume.
    if (_lifetimeCts) {
        _lifetimeCts->Cancel();
        _lifetimeCts.reset();
    }
    // The lists are emptied before the skills are deactivated, so code that reads them during
    // Deactivate finds none.
    const auto skills = std::exchange(_skills, {});
    _entries.clear();
    for (const auto& skill : skills) {
        if (!skill)
            continue;
        skill->Deactivate();
        if (_skillFactory)
            _skillFactory->Release(skill);
    }
    _initialized = false;
}

} // namespace Morvane::Template
