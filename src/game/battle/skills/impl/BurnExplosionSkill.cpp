/*
 * Fires a burning projectile and remembers, for the target it was fired at, how strong a blast to
 * set off on death. Two maps keyed by enemy hold this state: one the death callback, the other the
 * blast damage. OnExecute fills both through SubscribeDeath, HandleDeath takes the enemy out of
 * both before it fires the blast, and deactivation empties them.
 */
#include "game/battle/skills/impl/BurnExplosionSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPrefabService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(BurnExplosionSkill);

void BurnExplosionSkill::OnActivate()
{
    if (_explosionProjectileKey.empty())
        return;
    // The load is started ahead and not awaited, so activation doesn't hold for it.
    if (const auto prefabs = GlobalServiceLocator::Instance().Get<IPrefabService>())
        prefabs->LoadAsync(_explosionProjectileKey).Forget();
}

void BurnExplosionSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    // The one attack value read here is the base for hit, burn and blast alike, so the three stay
    // in proportion.
    const int64_t base = _context.GetFinalAttack();
    ProjectileRequest request = CreateProjectileRequest(base);
    request.MaxHitCount = SkillLevelValueLength() >= 4 ? Engine::TruncateToInt(GetSkillLevelValue(3)) : 0;
    request.DebuffInfo.Type = EDebuffType::Burn;
    request.DebuffInfo.Duration = GetSkillLevelValue(2);
    // A burn rate of 50 with a final attack of 200 gives a burn value of 100.
    request.DebuffInfo.Value0 = GetSkillLevelValue(0) / 100.0f * static_cast<float>(base);
    request.DebuffInfo.ValueCount = 1;
    request.DebuffInfo.Stack = 1;
    request.DebuffInfo.MaxStack = 1;
    Projectiles()->SpawnAtTarget(request, target);
    SubscribeDeath(target, base);
}

void BurnExplosionSkill::SubscribeDeath(const Engine::Ref<IEnemy>& target, int64_t base)
{
    // A later hit overwrites the blast with the newest value.
    _explosionDamages.InsertOrAssign(
        target, Engine::TruncateToInt<int64_t>(GetSkillLevelValue(1) / 100.0f * static_cast<float>(base)));
    // An enemy hit before keeps its watch, so the unsubscribe below names the same object that was
    // subscribed earlier.
    Engine::Owned<DeathWatch>* watch = _deathHandlers.Find(target);
    if (!watch) {
        auto created = Engine::New<DeathWatch>();
        created->Skill = Engine::Ref<BurnExplosionSkill>(this);
        created->Enemy = target;
        watch = &_deathHandlers.InsertOrAssign(target, std::move(created));
    }
    if (const auto stats = target->StatHandler()) {
        // Unsubscribing first keeps one handler per enemy, however many shots hit it. A second one
        // would call HandleDeath twice for one death.
        stats->OnDeath.Unsubscribe(watch->Get(), &DeathWatch::OnDeath);
        stats->OnDeath.Subscribe(watch->Get(), &DeathWatch::OnDeath);
    }
}

void BurnExplosionSkill::DeathWatch::OnDeath()
{
    if (Skill)
        Skill->HandleDeath(Enemy);
}

void BurnExplosionSkill::HandleDeath(const Engine::Ref<IEnemy>& enemy)
{
    if (Engine::Owned<DeathWatch>* watch = _deathHandlers.Find(enemy)) {
        const Engine::Owned<DeathWatch> keep = *watch;
        if (enemy)
            if (const auto stats = enemy->StatHandler())
                stats->OnDeath.Unsubscribe(keep.Get(), &DeathWatch::OnDeath);
        _deathHandlers.Erase(enemy);
    }
    // No entry means that the blast was already used or cleared, so a repeated call ends here.
    const int64_t* damage = _explosionDamages.Find(enemy);
    if (!damage)
        return;
    const int64_t blast = *damage;
    // Erased before the checks below, so the entry is spent even when no blast can be fired.
    _explosionDamages.Erase(enemy);
    if (_explosionProjectileKey.empty() || !Projectiles() || !enemy)
        return;
    // The blast is this client's own: peers never see it.
    ProjectileRequest request;
    // Built from an empty request, so it doesn't take over the burn set in OnExecute. Nothing is
    // recorded for enemies caught in the blast, so they don't explode in turn because of it.
    request.ProjectileKey = _explosionProjectileKey;
    request.SpawnPosition = enemy->GetTransform()->Position();
    request.DamageInfo = CreateDamageInfo(blast);
    request.IsLocal = true;
    Projectiles()->Fire(request);
}

void BurnExplosionSkill::UnsubscribeAll()
{
    // The handlers come off the enemies first, because clearing the map drops the references to
    // the watches they call.
    for (const auto& [enemy, watch] : _deathHandlers)
        if (enemy)
            if (const auto stats = enemy->StatHandler())
                stats->OnDeath.Unsubscribe(watch.Get(), &DeathWatch::OnDeath);
    _deathHandlers.clear();
    _explosionDamages.clear();
}

} // namespace Morvane::Template
