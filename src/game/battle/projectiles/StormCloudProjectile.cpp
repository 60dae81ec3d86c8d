#include "game/battle/projectiles/StormCloudProjectile.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/IDamaged.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(StormCloudProjectile);

void StormCloudProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    _duration = _values && !_values->empty() ? (*_values)[0] : _lifeTime;
    _searchRange = ValueAt(1);
    DeactivateCollider();
    PlayState(_idleState);
    _target.Reset();
    if (!IsLocal())
        return;
    PickTarget();
    StrikeLoopAsync(SetupGeneration()).Forget();
}

void StormCloudProjectile::PickTarget()
{
    const auto* locator = SceneServiceLocator::Instance();
    const auto enemies = locator ? locator->Get<IEnemyService>() : Engine::Ref<IEnemyService>();
    if (!enemies)
        return;
    const auto placeable = Engine::RefCast<ICellPlaceable>(_damageInfo.Owner);
    const int32_t lane = PvpMatchSession::IsActive() && placeable ? placeable->OwnerPlayerIndex() : -1;
    enemies->GetEnemiesInRangeNonAlloc(GetNode().Position(), _searchRange, _rangeBuffer, lane);
    int64_t best = 0;
    for (const Engine::Ref<IEnemy>& enemy : _rangeBuffer) {
        const auto stats = enemy ? enemy->StatHandler() : Engine::Ref<EnemyStatHandler>();
        if (stats && (!_target || stats->CurrentHp() > best)) { // the first of a tie wins
            _target = enemy;
            best = stats->CurrentHp();
        }
    }
    _rangeBuffer.clear();
}

void StormCloudProjectile::SetHomingTarget(const Engine::Ref<IEnemy>& target)
{
    // The cloud starts at its hero's fire point, off the hero, while the skill chose this enemy within the hero's
    // reach: one near the edge of that reach can lie beyond the cloud's own search, and a cloud with no target would
    // vanish in its first frame with none of its strikes dealt.
    if (IsLocal() && IsActive() && !_target)
        _target = target;
}

bool StormCloudProjectile::IsTargetLost() const
{
    // A target whose view went back to the pool is as good as gone: its next use is another enemy.
    const auto transform = _target ? _target->GetTransform() : Engine::Ref<Engine::Node>();
    return !transform || !transform->IsActiveInHierarchy();
}

void StormCloudProjectile::OnProjectileUpdate()
{
    if (!IsLocal()) {
        ProjectileController::OnProjectileUpdate();
        return;
    }
    if (IsTargetLost()) {
        Complete();
        return;
    }
    Engine::Node& node = GetNode();
    const glm::vec3 goal = _target->GetTransform()->Position();
    const glm::vec3 offset = goal - node.Position();
    const float distance = glm::length(offset);
    const float step = _speed * GameSpeedHelper::DeltaTime();
    node.SetPosition(distance <= step ? goal : node.Position() + offset / distance * step);
}

Engine::Task<> StormCloudProjectile::StrikeLoopAsync(int32_t generation)
{
    float elapsed = 0.0f;
    while (_duration > elapsed && _tickInterval > 0.0f) {
        if (!co_await WaitGameTimeAsync(_tickInterval, generation))
            co_return;
        elapsed += _tickInterval;
        if (IsTargetLost())
            break;
        Strike();
    }
    if (IsFlight(generation))
        Complete();
}

void StormCloudProjectile::Strike()
{
    const auto damaged = Engine::RefCast<IDamaged>(_target);
    const glm::vec3 position = _target->GetTransform()->Position();
    if (damaged) {
        DamageInfo damage = _damageInfo;
        damage.HitPosition = { position.x, position.y };
        damaged->TakeDamage(damage);
    }
    PlayState(_attackState);
    if (_attackEffectType != EEffectType::None)
        if (const auto& effects = EffectChannel())
            effects->SpawnEffect(_attackEffectType, position, {});
}

void StormCloudProjectile::PlayState(const std::string& state)
{
    if (_animator && !state.empty() && _animator->Controller())
        _animator->Play(state);
}

} // namespace Morvane::Template
