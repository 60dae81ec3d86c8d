/*
 * Carries a skill from activation to deactivation and gives concrete skills their shared tools for
 * damage, projectiles, targeting and sync. `Activate` stores the row and the context before
 * anything else, because the upgraded values, the fire position and the facing are all worked out
 * from them, and it calls the subclass hook last. Damage runs from `SkillDamage` through
 * `CreateDamageInfo` into a projectile request or a direct hit. Outcomes leave through
 * `SendSyncCommand` and return as interaction events, which are matched by skill index and owner
 * entity. `Deactivate` drops the subscriptions, so the same instance can be activated again for
 * another owner.
 */
#include "game/battle/skills/BaseSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/FirePointHelper.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/skills/HeroSkillUnlockUtility.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/IAllyUnit.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/IDamaged.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/tables/enums/EStatType.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"
#include "simulation/commands/SkillInteractionCommand.h"
#include "simulation/events/SimulationEvents.h"

#include <cmath>

namespace Morvane::Template {

namespace {

// Adds index by index over the shorter of the two lists, so an upgrade never lengthens the row:
// {10, 2} with {5, 0, 3} becomes {15, 2}. A null upgrade leaves the values as they are.
void AddOver(std::vector<float>& values, const std::vector<float>* upgrade)
{
    if (!upgrade)
        return;
    const size_t count = std::min(values.size(), upgrade->size());
    for (size_t i = 0; i < count; ++i)
        values[i] += (*upgrade)[i];
}

} // namespace

void BaseSkill::Activate(const SkillData& skillData, const SkillContext& context, const std::string& poolKey)
{
    _skillData = skillData;
    _context = context;
    _poolKey = poolKey.empty() ? _skillData.PrefabKey : poolKey;
    // The child is searched only while the reference is unset, so a reused instance keeps the node
    // it found before.
    if (!_firePosition)
        _firePosition = GetNode().FindChild("FirePosition");
    BuildEffectiveValues();

    // Does nothing while the view positions are not initialized; the subscription below then
    // repeats it once they are. Unsubscribing first keeps a repeated activation from registering
    // the handler twice.
    RefreshFirePositionTeam();
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &BaseSkill::RefreshFirePositionTeam);
    ViewPositionHelper::OnInitialized.Subscribe(this, &BaseSkill::RefreshFirePositionTeam);
    _subscribedToViewPosition = true;
    FollowOwnerFacing();

    // Set before the hook, so code that `OnActivate` calls already sees an active skill.
    _isActivated = true;
    OnActivate();
}

// Works on a copy, so the table row in `_skillData` keeps its base values. The result is fixed
// until the next `Activate`: a level or trait gained later does not show up in it.
void BaseSkill::BuildEffectiveValues()
{
    // A row without values gets an empty list rather than a null pointer, and no upgrade is looked
    // up for it.
    if (_skillData.Value.empty()) {
        _effectiveValue = std::make_shared<const std::vector<float>>();
        return;
    }
    std::vector<float> values = _skillData.Value;
    HeroSkillUnlockUtility::AddHeroLevelSkillUpgrade(
        _context.SpecHeroLevel.get(), _context.OwnerHeroBaseIdx, _context.OwnerHeroLevel, _context.SkillIndex, &values);
    // The calculator is optional; without one only the hero level upgrade applies. The three lists
    // are summed, so their order does not matter.
    if (const auto& calculator = _context.StatCalculator) {
        const int skill = _context.SkillIndex;
        const int slot = _context.OwnerPlayerIndex;
        AddOver(values, calculator->GetAwakeningSkillUpgradeParams(skill, slot));
        AddOver(values, calculator->GetCommanderSkinSkillUpgradeParams(skill, slot));
        AddOver(values, calculator->GetTraitSkillUpgradeParams(skill, slot));
    }
    _effectiveValue = std::make_shared<const std::vector<float>>(std::move(values));
}

void BaseSkill::RefreshFirePositionTeam()
{
    if (!ViewPositionHelper::IsInitialized())
        return;
    const float direction = FirePointHelper::GetTeamDirectionY(_context.OwnerPlayerIndex);
    if (_firePosition) {
        glm::vec3 local = _firePosition->LocalPosition();
        // Taking the absolute value first makes the step repeatable: with direction -1 a height of
        // 0.5 becomes -0.5, and a second run leaves it at -0.5 instead of flipping it back.
        local.y = std::fabs(local.y) * direction;
        _firePosition->SetLocalPosition(local);
    }
    OnRefreshFirePositionTeam(direction);
}

void BaseSkill::StopFollowingFacing()
{
    // The owner may already be gone, in which case there is nothing left to unsubscribe from.
    if (auto* owner = _facingOwner.TryGet())
        owner->OnFacingChanged().Unsubscribe(this, &BaseSkill::ApplyFacing);
    _facingOwner.Reset();
    _facingTargetRef.Reset();
    // Zero equals neither 1 nor -1, so the next `ApplyFacing` cannot take its early return and
    // writes the scale for the new owner.
    _cachedFacingSign = 0.0f;
}

void BaseSkill::FollowOwnerFacing()
{
    // Lets go of the previous owner first; otherwise a reused skill would go on turning with a
    // unit it no longer belongs to.
    StopFollowingFacing();
    const auto ally = Engine::RefCast<IAllyUnit>(_context.Owner);
    // An owner that is no ally unit has no facing to follow, and the node keeps the scale it has.
    if (!ally)
        return;
    _facingOwner = ally;
    _facingTargetRef = ally->GetFacingTarget();
    ally->OnFacingChanged().Subscribe(this, &BaseSkill::ApplyFacing);
    // The event reports later changes only, so the current facing is applied by hand once.
    ApplyFacing();
}

void BaseSkill::ApplyFacing()
{
    const auto* facing = _facingTargetRef.TryGet();
    if (!facing)
        return;
    // Only the sign of the target's x scale counts, and zero counts as positive.
    const float sign = facing->LocalScale().x >= 0.0f ? 1.0f : -1.0f;
    if (sign == _cachedFacingSign)
        return;
    glm::vec3 scale = GetNode().LocalScale();
    // Mirrors the node without resizing it: an x scale of 1.5 becomes -1.5 for sign -1 and returns
    // to 1.5 for sign 1.
    scale.x = sign * std::fabs(scale.x);
    GetNode().SetLocalScale(scale);
    _cachedFacingSign = sign;
}

void BaseSkill::PostInitialize()
{
    OnPostInitialize();
}

void BaseSkill::RefreshAuthority(bool isLocalOwner)
{
    if (_context.IsLocalOwner == isLocalOwner)
        return;
    // Stored before the hook runs, so `IsLocalAuthority` already gives the new answer inside
    // `OnAuthorityChanged`. An unchanged value never reaches the hook.
    _context.IsLocalOwner = isLocalOwner;
    OnAuthorityChanged(isLocalOwner);
}

void BaseSkill::Execute(const Engine::Ref<IEnemy>& target)
{
    if (IsLocalAuthority())
        OnExecute(target);
}

void BaseSkill::Deactivate()
{
    // The subscriptions are released before the active check, so they go even when the skill is
    // not active.
    if (_subscribedToViewPosition) {
        ViewPositionHelper::OnInitialized.Unsubscribe(this, &BaseSkill::RefreshFirePositionTeam);
        _subscribedToViewPosition = false;
    }
    StopFollowingFacing();
    ListenSkillInteractions(false);
    if (!_isActivated)
        return;
    // Cleared before the hook, so a `Deactivate` called from within `OnDeactivate` returns early
    // instead of recursing.
    _isActivated = false;
    OnDeactivate();
}

void BaseSkill::OnDestroy()
{
    // Destroying an active skill still runs its `OnDeactivate`; one that was deactivated earlier
    // does not get the hook again.
    Deactivate();
}

glm::vec3 BaseSkill::GetFirePosition() const
{
    if (_firePosition)
        return FirePointHelper::GetTeamAwareWorldPosition(NodeRef(), _firePosition, _context.OwnerPlayerIndex);
    return _context.GetFirePosition();
}

// Collects the owner's critical values and bonuses as they stand at the call. A projectile request
// carries this copy, so upgrades gained while the shot is under way do not change it.
DamageInfo BaseSkill::CreateDamageInfo(int64_t damage) const
{
    DamageInfo info;
    info.Owner = _context.Owner;
    info.Damage = damage;
    info.DamageType = _skillData.DamageType;
    info.HitEffectType = _context.GetHitEffectType();
    info.SpellElement = _context.SpellElement;
    const auto& calculator = _context.StatCalculator;
    // Without a calculator the hit carries its owner, damage, types and element, and the critical
    // and bonus fields keep their defaults.
    if (!calculator)
        return info;

    const int slot = _context.OwnerPlayerIndex;
    const bool spell = _context.IsSpellSkill();
    const HeroDefData* hero = spell ? nullptr : _context.OwnerHeroData();
    // -1 stands for "no hero", which is the case for spells and for owners without hero data. The
    // stun, ally and defense queries below accept it, while the execute, debuff and ultimate
    // bonuses are skipped.
    const int heroIdx = hero ? hero->HeroIdx : -1;
    if (spell) {
        info.CriticalChance
            = calculator->GetInGameSpellFinalCritChance(_context.SpellBaseCritChance, slot, _context.SpellElement);
        info.CriticalDamageRate
            = calculator->GetInGameSpellFinalCritDamage(_context.SpellBaseCritDamage, slot, _context.SpellElement);
    } else if (_context.UnitInfo) {
        const EDamageType heroDamageType = hero ? hero->DamageType : EDamageType::None;
        // The critical queries are given 0 for a missing hero, not the -1 used further down, hence
        // the separate variable.
        const int critHeroIdx = hero ? hero->HeroIdx : 0;
        info.CriticalChance
            = calculator->GetInGameHeroFinalCritChance(*_context.UnitInfo, slot, heroDamageType, critHeroIdx);
        info.CriticalDamageRate
            = calculator->GetInGameHeroFinalCritDamage(*_context.UnitInfo, slot, heroDamageType, critHeroIdx);
    }

    // Boss bonuses from different sources add up and are not multiplied: 0.1 from relics and 0.05
    // from awakening make 0.15. A spell then adds its own element's bonus, any other skill the
    // hero boss stats.
    float boss = calculator->GetRelicStat(EStatType::BossDamage, slot)
        + calculator->GetAwakeningStat(EStatType::BossDamage, slot)
        + calculator->GetCommanderSkinStat(EStatType::BossDamage, slot);
    if (spell) {
        boss += calculator->GetSpellBossDamage(slot, _context.SpellElement);
    } else {
        boss += calculator->GetRelicStat(EStatType::HeroBossDamage, slot)
            + calculator->GetAwakeningStat(EStatType::HeroBossDamage, slot)
            + calculator->GetCommanderSkinStat(EStatType::HeroBossDamage, slot);
        // Traits are looked up per hero, so they count only when the owner has hero data.
        if (hero)
            boss += calculator->GetTraitStat(EStatType::BossDamage, slot, heroIdx)
                + calculator->GetTraitStat(EStatType::HeroBossDamage, slot, heroIdx);
    }
    boss += calculator->GetIdleBossEarlyDamageBonus(slot);
    info.BossDamageBonus = boss;
    info.StunnedTargetDamageBonus = calculator->GetStunDamageBonus(slot, heroIdx);
    info.AllyTargetDamageBonus = calculator->GetAllyEnemyDamageBonus(slot, heroIdx);
    if (heroIdx >= 0) {
        info.ExecuteDamageBonus = calculator->GetExecuteDamageBonus(slot, heroIdx);
        info.DebuffTargetDamageBonus = calculator->GetDebuffTargetDamageBonus(slot, heroIdx);
        if (_skillData.Ultimate)
            info.UltimateDamageBonus = calculator->GetUltimateDamageBonus(slot, heroIdx);
    }
    info.DefenseReduceBonus = calculator->GetDefenseReduceBonus(slot, heroIdx);
    return info;
}

// The fraction is dropped, not rounded: rate 1.5 with attack 101 gives 151.5 and returns 151. The
// attack passes through a float, which cannot hold every whole number above 16,777,216, so
// 16,777,217 is already computed as 16,777,216.
int64_t BaseSkill::SkillDamage(float rate) const
{
    const float damage = rate * static_cast<float>(_context.GetFinalAttack());
    return Engine::TruncateToInt<int64_t>(damage);
}

ProjectileRequest BaseSkill::CreateProjectileRequest(int64_t damage) const
{
    ProjectileRequest request;
    request.ProjectileKey = _skillData.ProjectileKey;
    request.SpawnPosition = GetFirePosition();
    request.DamageInfo = CreateDamageInfo(damage);
    request.IsLocal = true;
    request.SkillIndex = _context.SkillIndex;
    return request;
}

void BaseSkill::StrikeTarget(
    const Engine::Ref<IEnemy>& target, int64_t damage, EStrikeDelivery delivery, const DebuffInfo* debuff) const
{
    ProjectileManager* launcher = Projectiles();
    if (!target || !launcher)
        return;
    ProjectileRequest request = CreateProjectileRequest(damage);
    // Copied into the request, so the caller's debuff only has to live until this call returns.
    if (debuff)
        request.DebuffInfo = *debuff;
    if (delivery == EStrikeDelivery::SpawnAtTarget) {
        // Clears the fire position that `CreateProjectileRequest` filled in; a shot fired at the
        // target keeps it.
        request.SpawnPosition = glm::vec3(0.0f);
        launcher->SpawnAtTarget(request, target);
    } else {
        launcher->FireAtTarget(request, target);
    }
}

void BaseSkill::HitDirectly(const Engine::Ref<IEnemy>& target, int64_t damage) const
{
    // An absent target fails this check as well, which is why `target` can be used below without
    // another test.
    const auto damaged = Engine::RefCast<IDamaged>(target);
    if (!damaged || damage < 1)
        return;
    DamageInfo info = CreateDamageInfo(damage);
    // A target without a transform is still hit; only the hit position stays at its default.
    if (const auto transform = target->GetTransform()) {
        const glm::vec3 position = transform->Position();
        info.HitPosition = glm::vec2(position.x, position.y);
    }
    damaged->TakeDamage(info);
}

int32_t BaseSkill::EnemyLaneFilter() const
{
    return PvpMatchSession::IsActive() ? _context.OwnerPlayerIndex : -1;
}

Engine::Ref<IEnemyService> BaseSkill::EnemyService()
{
    const auto* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IEnemyService>() : Engine::Ref<IEnemyService>();
}

Engine::Ref<IEnemy> BaseSkill::HighestHpEnemyInRange(float range, std::vector<Engine::Ref<IEnemy>>& buffer) const
{
    const auto enemies = EnemyService();
    if (!enemies)
        return {};
    enemies->GetEnemiesInRangeNonAlloc(OwnerPosition(), range, buffer, EnemyLaneFilter());
    Engine::Ref<IEnemy> best;
    int64_t bestHp = 0;
    for (const auto& enemy : buffer) {
        const auto stats = enemy ? enemy->StatHandler() : Engine::Ref<EnemyStatHandler>();
        // `!best` accepts the first enemy with stats whatever its HP, so a list holding only
        // enemies at 0 HP still yields one. With 300, 500 and 500 the second enemy is returned.
        if (stats && (!best || stats->CurrentHp() > bestHp)) { // strictly larger: the first of a tie wins
            best = enemy;
            bestHp = stats->CurrentHp();
        }
    }
    return best;
}

Engine::Ref<IMapService> BaseSkill::MapService()
{
    const auto* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
}

glm::vec3 BaseSkill::OwnerPosition() const
{
    const auto transform = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    return transform ? transform->Position() : glm::vec3(0.0f);
}

int BaseSkill::OwnerCellSlot() const
{
    const auto placeable = Engine::RefCast<ICellPlaceable>(_context.Owner);
    return placeable ? placeable->OwnerPlayerIndex() : -1;
}

void BaseSkill::PreloadKey(const std::string& key)
{
    if (key.empty())
        return;
    // Nobody waits for the load or sees its result, and without a prefab service the call does
    // nothing.
    if (const auto prefabs = GlobalServiceLocator::Instance().Get<IPrefabService>())
        prefabs->LoadAsync(key).Forget();
}

float BaseSkill::GetSkillLevelValue(int index) const
{
    // An index past the end reads as 0, so a skill may ask for a parameter its row lacks: with two
    // values, index 2 gives 0. The same holds before the first activation, when there is no list
    // yet.
    if (!_effectiveValue || index < 0 || index >= static_cast<int>(_effectiveValue->size()))
        return 0.0f;
    return (*_effectiveValue)[static_cast<size_t>(index)];
}

int BaseSkill::SkillLevelValueLength() const
{
    return _effectiveValue ? static_cast<int>(_effectiveValue->size()) : 0;
}

Engine::Ref<HeroController> BaseSkill::OwnerHeroView() const
{
    return Engine::RefCast<HeroController>(_context.Owner);
}

Lockstep::EntityHandle BaseSkill::OwnerEntity() const
{
    const auto hero = OwnerHeroView();
    return hero ? hero->EntityRef() : Lockstep::EntityHandle::Null();
}

void BaseSkill::SendSyncCommand(int32_t actionKind, int32_t payload) const
{
    // An owner without a hero view, such as a captain, yields a null entity, so nothing is sent
    // for it.
    const Lockstep::EntityHandle entity = OwnerEntity();
    if (!IsLocalAuthority() || !entity)
        return;
    auto command = std::make_unique<SkillInteractionCommand>();
    // Entity and skill index are the pair that `ListenSkillInteractions` compares on the receiving
    // side, so both have to be filled in here.
    command->HeroEntity = entity;
    command->SkillIndex = _context.SkillIndex;
    command->ActionKind = actionKind;
    command->IntPayload = payload;
    UnitOpCommandSender::Send(std::move(command));
}

void BaseSkill::ListenSkillInteractions(bool listen)
{
    // Drops the earlier subscription in both cases, so listening twice still leaves a single
    // handler.
    _interactionSubscription = {};
    if (!listen)
        return;
    // The handler holds a reference it can test instead of a bare `this`, so an event that arrives
    // after the component is gone is ignored.
    const Engine::Ref<BaseSkill> self(this);
    _interactionSubscription = QuantumViewFrame::Events().Subscribe<EventSkillInteractionEvent>(
        [self](const EventSkillInteractionEvent& interaction) {
            BaseSkill* skill = self.TryGet();
            if (!skill || !skill->_isActivated || interaction.SkillIndex != skill->_context.SkillIndex)
                return;
            // Looked up for each event instead of being captured, so the comparison uses the
            // entity the owner has now. It also tells apart two heroes whose skills share an
            // index.
            const Lockstep::EntityHandle entity = skill->OwnerEntity();
            if (!entity || interaction.HeroEntity != entity)
                return;
            skill->HandleRemoteInteraction(interaction);
        });
}

} // namespace Morvane::Template
