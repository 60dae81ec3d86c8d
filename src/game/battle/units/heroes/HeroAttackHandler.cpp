/*
 * Turns one basic attack of a hero into pooled projectiles that carry the hero's damage. Execute
 * fires at once when the projectile's template is at hand and otherwise goes through
 * FireProjectileAsync, which loads it first; both paths aim with AimAt and end in Fire. Fire takes
 * one damage snapshot, spawns the main projectile and then adds a fan of extra ones for multi-shot
 * projectiles. Each projectile set up here gets a callback to ReleaseProjectile, which hands its
 * node back to the pool. The projectile key, its pool and the kept template are shared by all
 * shots and have to change together.
 */
#include "game/battle/units/heroes/HeroAttackHandler.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/battle/projectiles/IHomingProjectile.h"
#include "game/battle/projectiles/MultiShotProjectile.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/FirePointHelper.h"
#include "game/battle/units/common/DebuffInfo.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "game/core/RLog.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/tables/enums/EStatType.h"

#include <cmath>
#include <numbers>

namespace Morvane::Template {

// The projectile key is copied from the member _skillData, not from the parameter, which has been
// moved from by then. This relies on _skillData being declared before _projectileKey, because
// members are initialized in declaration order.
HeroAttackHandler::HeroAttackHandler(Engine::Ref<IUnit> owner, SkillData skillData, HeroDefData heroData,
    Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService,
    Engine::Ref<StatCalculator> statCalculator, Engine::Ref<UnitInfo> unitInfo, int32_t ownerPlayerIndex)
    : _owner(std::move(owner))
    , _skillData(std::move(skillData))
    , _heroData(std::move(heroData))
    , _prefabService(std::move(prefabService))
    , _poolService(std::move(poolService))
    , _statCalculator(std::move(statCalculator))
    , _unitInfo(std::move(unitInfo))
    , _ownerPlayerIndex(ownerPlayerIndex)
    , _projectileKey(_skillData.ProjectileKey)
{
    // The skin the owner wears on the hero may bring its own projectile for the default skill.
    HeroSkinAppearanceResolver skins;
    // Without an equipped skin the lookup below still runs, with index 0.
    const int skin = skins.TryGetEquippedSkinIdx(_heroData.HeroIdx, _ownerPlayerIndex).value_or(0);
    // A missing or empty skin key leaves the skill's own key in place.
    if (auto key = skins.GetSkillProjectileKey(skin, _skillData.SkillIndex); key && !key->empty())
        _projectileKey = std::move(*key);
    // The pool id is built once the key is final, so that spawning and releasing address the same
    // pool.
    _projectilePool = PoolId(_projectileKey);
}

// With a missing service, an empty key or a template not yet available, control falls through to
// FireProjectileAsync, which repeats the key and service checks and ends without a shot if they
// fail.
void HeroAttackHandler::Execute(Engine::Ref<IEnemy> target)
{
    // Once the projectile's template is loaded, which the first shot does, a shot goes out at once, with no task; what
    // it throws ends only the shot, reported as the forgotten task's error would be. The template found is kept: the
    // key changes only when its load fails, so every later shot of this handler fires the same one.
    if (_prefabService && _poolService && !_projectileKey.empty()) {
        if (!_prefab)
            _prefab = _prefabService->Get(_projectileKey);
        if (_prefab) {
            // Holds the handler for the whole shot, so that its members stay valid even if the
            // hero swaps handlers meanwhile.
            const Engine::Owned<HeroAttackHandler> self(this);
            Engine::RunGuarded("forgotten task", [&] {
                if (const std::optional<Aim> aim = AimAt(target))
                    Fire(target, _prefab, *aim);
            });
            return;
        }
    }
    FireProjectileAsync(std::move(target)).Forget();
}

// Fire asks this once per shot and gives the answer to the main projectile and its extras alike.
bool HeroAttackHandler::IsDamageAuthority() const
{
    return SlotAuthorityResolver::HasAuthority(_ownerPlayerIndex, -1);
}

// Without a calculator the damage is the unit's base attack, or 0 while its attack is disabled;
// without unit info it is 0 as well. Otherwise the calculator's final attack is raised by the
// skill's trait upgrade.
int64_t HeroAttackHandler::ComputeDamage() const
{
    if (!_statCalculator || !_unitInfo)
        return _unitInfo ? (_unitInfo->IsAttackDisabled() ? 0 : _unitInfo->BaseStat().Attack) : 0;
    int64_t damage = _statCalculator->GetInGameHeroFinalAttack(
        *_unitInfo, _ownerPlayerIndex, _heroData.HeroIdx, _heroData.DamageType, false);
    const std::vector<float>* p = _statCalculator->GetTraitSkillUpgradeParams(_skillData.SkillIndex, _ownerPlayerIndex);
    // The first parameter is a percentage, and the result is cut to a whole number: 25 turns 101
    // damage into 1.25 * 101 = 126.25, so 126. Zero or a negative value leaves the damage as it
    // is.
    if (p && !p->empty() && (*p)[0] / 100.0f > 0)
        damage = int64_t((1.0f + (*p)[0] / 100.0f) * float(damage));
    return damage;
}

// The count is the second parameter of the same upgrade list whose first one raises the damage. A
// missing calculator, a missing list or one with fewer than two entries gives 0.
int32_t HeroAttackHandler::GetUpgradeExtraProjectileCount() const
{
    const std::vector<float>* p = _statCalculator
        ? _statCalculator->GetTraitSkillUpgradeParams(_skillData.SkillIndex, _ownerPlayerIndex)
        : nullptr;
    return p && p->size() >= 2 ? int32_t((*p)[1]) : 0;
}

// Dereferences the calculator unchecked, so callers must test it first, as BuildDamageInfo does.
// Both boss damage types are summed over four sources, of which only the trait lookup is given the
// hero's index.
float HeroAttackHandler::BossDamageBonus() const
{
    StatCalculator& calc = *_statCalculator;
    const int slot = _ownerPlayerIndex;
    float sum = 0;
    for (const EStatType type : { EStatType::BossDamage, EStatType::HeroBossDamage })
        sum += calc.GetRelicStat(type, slot, 0) + calc.GetAwakeningStat(type, slot, 0)
            + calc.GetCommanderSkinStat(type, slot, 0) + calc.GetTraitStat(type, slot, _heroData.HeroIdx, 0);
    return sum + calc.GetIdleBossEarlyDamageBonus(slot);
}

// Without a calculator or unit info the bonus and critical fields keep the defaults of DamageInfo,
// while owner, damage, type and hit effect are still filled in.
DamageInfo HeroAttackHandler::BuildDamageInfo() const
{
    DamageInfo info;
    info.Owner = _owner;
    info.Damage = ComputeDamage();
    // The damage type sent with the hit is the skill's; the attack and critical lookups use the
    // hero's.
    info.DamageType = _skillData.DamageType;
    info.HitEffectType = EEffectType::Effect_Hit_Hero;
    if (!_statCalculator || !_unitInfo)
        return info;
    StatCalculator& calc = *_statCalculator;
    const int slot = _ownerPlayerIndex;
    const int heroIdx = _heroData.HeroIdx;
    info.CriticalChance = calc.GetInGameHeroFinalCritChance(*_unitInfo, slot, _heroData.DamageType, heroIdx);
    info.CriticalDamageRate = calc.GetInGameHeroFinalCritDamage(*_unitInfo, slot, _heroData.DamageType, heroIdx);
    info.BossDamageBonus = BossDamageBonus();
    info.StunnedTargetDamageBonus = calc.GetStunDamageBonus(slot, heroIdx);
    info.AllyTargetDamageBonus = calc.GetAllyEnemyDamageBonus(slot, heroIdx);
    info.ExecuteDamageBonus = calc.GetExecuteDamageBonus(slot, heroIdx);
    info.DebuffTargetDamageBonus = calc.GetDebuffTargetDamageBonus(slot, heroIdx);
    info.DefenseReduceBonus = calc.GetDefenseReduceBonus(slot, heroIdx);
    return info;
}

// The node is switched off before the pool gets it back. Without a pool service it merely stays
// inactive.
void HeroAttackHandler::ReleaseProjectile(const Engine::Ref<ProjectileController>& projectile)
{
    if (!projectile)
        return;
    const Engine::Ref<Engine::Node> node = projectile->NodeRef();
    node->SetActive(false);
    if (_poolService)
        _poolService->Release(_projectilePool, node);
}

// Turns the vector counterclockwise about the z axis and keeps its length and z: (1, 0, 0) by 90
// degrees becomes (0, 1, 0), up to rounding.
glm::vec3 HeroAttackHandler::RotateZ(glm::vec3 dir, float angleDeg)
{
    const float a = angleDeg * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return { dir.x * c - dir.y * s, dir.x * s + dir.y * c, dir.z };
}

// A HeroController supplies its team-aware fire point, another unit the plain position of its fire
// point node; with neither, the shot starts at the origin. The direction is not normalized: from
// (1, 2, 0) to a target at (4, 6, 0) it is (3, 4, 0), of length 5.
std::optional<HeroAttackHandler::Aim> HeroAttackHandler::AimAt(const Engine::Ref<IEnemy>& target) const
{
    glm::vec3 position { 0, 0, 0 };
    if (const Engine::Ref<HeroController> hero = Engine::RefCast<HeroController>(_owner))
        position = hero->GetFirePointWorldPosition();
    else if (const Engine::Ref<Engine::Node> firePoint = _owner ? _owner->GetFirePoint() : Engine::Ref<Engine::Node>())
        position = firePoint->Position();
    const Engine::Ref<Engine::Node> targetNode = target ? target->GetTransform() : Engine::Ref<Engine::Node>();
    if (!targetNode)
        return std::nullopt;
    return Aim { position, targetNode->Position() - position };
}

// The target is taken by value because the coroutine still needs it after the load has suspended
// it. Damage is computed in Fire, after the load, so it reflects the stats of that moment, unlike
// the aim.
Engine::Task<> HeroAttackHandler::FireProjectileAsync(Engine::Ref<IEnemy> target)
{
    const Engine::Owned<HeroAttackHandler> self(this);
    if (_projectileKey.empty() || !_prefabService || !_poolService)
        co_return;
    // Aimed before the template loads: the shot leaves from where the hero stood when it attacked.
    const std::optional<Aim> aim = AimAt(target);
    if (!aim)
        co_return;

    std::shared_ptr<const Engine::Template> prefab = co_await _prefabService->LoadAsync(_projectileKey);
    // The fallback is tried once, and only if the failed key differs from the skill's own;
    // otherwise a failed load ends the shot.
    if (!prefab && _projectileKey != _skillData.ProjectileKey) {
        RLog::LogError(
            "스킨 평타 발사체 로드 실패 - key: " + _projectileKey + " / 기본 발사체로 폴백", "HeroAttackHandler");
        // Key, pool and kept template move to the default together, so later shots do not try the
        // failed skin key again.
        _projectileKey = _skillData.ProjectileKey;
        _projectilePool = PoolId(_projectileKey);
        _prefab.reset();
        prefab = co_await _prefabService->LoadAsync(_projectileKey);
    }
    if (!prefab)
        co_return;
    // From here on Execute finds the template and skips this coroutine.
    _prefab = prefab;
    Fire(target, prefab, *aim);
}

// Damage and authority are read once, before spawning, so every projectile of a volley hits with
// the same values. If the main projectile cannot be spawned, the extras are dropped too.
void HeroAttackHandler::Fire(
    const Engine::Ref<IEnemy>& target, const std::shared_ptr<const Engine::Template>& prefab, const Aim& aim)
{
    const DamageInfo damageInfo = BuildDamageInfo();
    const bool isLocal = IsDamageAuthority();
    const Engine::Ref<ProjectileController> projectile
        = SpawnProjectile(prefab, aim.position, aim.direction, damageInfo, isLocal);
    if (!projectile)
        return;
    // Only the main projectile is given the target to home in on; extras just get their rotated
    // direction.
    if (const Engine::Ref<IHomingProjectile> homing = Engine::RefCast<IHomingProjectile>(projectile))
        homing->SetHomingTarget(target);
    if (const Engine::Ref<MultiShotProjectile> multi = Engine::RefCast<MultiShotProjectile>(projectile)) {
        // The projectile's own count and the upgrade's add up: 2 and 1 give 3 extras besides the
        // main shot.
        const int32_t extra = multi->ExtraProjectileCount() + GetUpgradeExtraProjectileCount();
        if (extra >= 1)
            FireExtraProjectiles(prefab, aim, damageInfo, isLocal, extra, multi->SpreadAngle());
    }
}

// Needs a pool service, which Execute and FireProjectileAsync check before any shot. A node
// without a ProjectileController goes straight back to the pool, and the empty result tells Fire
// that nothing was launched.
Engine::Ref<ProjectileController> HeroAttackHandler::SpawnProjectile(const std::shared_ptr<const Engine::Template>& prefab, const glm::vec3& position, const glm::vec3& direction,
    const DamageInfo& damageInfo, bool isLocal)
{
    const Engine::Owned<HeroAttackHandler> self(this);
    const Engine::Ref<Engine::Node> node = _poolService->Spawn(_projectilePool, prefab, {}, position);
    if (!node)
        return {};
    const Engine::Ref<ProjectileController> projectile = node->GetComponent<ProjectileController>();
    if (!projectile) {
        _poolService->Release(_projectilePool, node);
        return {};
    }
    // The projectile may outlive this handler (a re-equip replaces it): the release keeps it alive.
    projectile->Setup(
        direction, damageInfo, [self](const Engine::Ref<ProjectileController>& done) { self->ReleaseProjectile(done); },
        isLocal, nullptr, DebuffInfo {}, 0, false);
    return projectile;
}

// Extras are laid out in pairs on both sides of the aim, each pair one spread step further out.
// With 4 extras and a spread of 10 degrees they leave at -10, +10, -20 and +20.
void HeroAttackHandler::FireExtraProjectiles(const std::shared_ptr<const Engine::Template>& prefab, const Aim& aim, const DamageInfo& damageInfo, bool isLocal,
    int32_t extraCount, float spreadAngle)
{
    const int32_t pairs = extraCount / 2;
    const bool odd = extraCount % 2 == 1;
    for (int32_t i = 1; i <= pairs; ++i) {
        SpawnProjectile(
            prefab, aim.position, RotateZ(aim.direction, -float(i) * spreadAngle), damageInfo, isLocal);
        SpawnProjectile(prefab, aim.position, RotateZ(aim.direction, float(i) * spreadAngle), damageInfo, isLocal);
    }
    // An odd extra goes one step beyond the last pair on the positive side: 3 extras at 10 degrees
    // give -10, +10 and +20, a single one +10.
    if (odd)
        SpawnProjectile(
            prefab, aim.position, RotateZ(aim.direction, float(pairs + 1) * spreadAngle), damageInfo, isLocal);
}

} // namespace Morvane::Template
