/*
 * Moves itself to the landing point, starts its visuals and collider at once, and leaves a
 * detached task to switch the collider off and request completion. Damage is settled per contact:
 * OnPreHit rewrites the current damage info from the base saved at setup, using the HP share read
 * from the predicted simulation frame. The task carries the setup generation it started with,
 * which tells it whether the object has since been set up again.
 */
#include "game/battle/projectiles/FireOrbExplosionProjectile.h"

#include "engine/base/Rounding.h"
#include "engine/base/Waits.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/util/GameSpeedHelper.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/state/EnemyComponent.h"

#include <glm/gtc/quaternion.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(FireOrbExplosionProjectile);

void FireOrbExplosionProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    Engine::Node& node = GetNode();
    // The direction serves as an offset here: spawned at (2, 1) with direction (0, 3), the blast
    // lands at (2, 4).
    node.SetPosition(node.Position() + direction);
    node.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _direction = glm::vec3(0.0f);
    _baseDamage = damageInfo.Damage;
    PlayVisualParticles();
    TriggerExplosion();
}

void FireOrbExplosionProjectile::PlayVisualParticles()
{
    if (!_particlesCached) {
        _particles = GetNode().GetComponentsInChildren<Engine::ParticleEmitter>(true);
        _particlesCached = true;
    }
    for (const auto& particles : _particles)
        if (particles) {
            particles->Clear();
            particles->Play();
        }
}

void FireOrbExplosionProjectile::TriggerExplosion()
{
    ActivateCollider();
    TrySpawnHitEffect(GetNode().Position());
    ExplodeSequenceAsync(SetupGeneration()).Forget();
}

Engine::Task<> FireOrbExplosionProjectile::ExplodeSequenceAsync(int32_t generation)
{
    if (_explodeReleaseDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_explodeReleaseDelay, DestroyToken());
    // A newer setup owns the object by now; going on would switch off that flight's collider.
    if (generation != SetupGeneration())
        co_return;
    DeactivateCollider();
    // The lingering flames are frame time, not battle time.
    if (const float linger = _visualLingerDuration - _explodeReleaseDelay; linger > 0.0f)
        co_await Engine::Delay(linger, DestroyToken());
    if (generation == SetupGeneration())
        RequestComplete();
}

void FireOrbExplosionProjectile::OnPreHit(Engine::Collider2D& collider)
{
    if (!_values || _values->size() < 2)
        return;
    // Starting from the saved base keeps one enemy's bonus from compounding on the next.
    int64_t damage = _baseDamage;
    // With a base of 100 and values 0.5 and 0.25, an enemy at 60% HP takes 125 and one at 40%
    // takes 100.
    if ((*_values)[0] <= GetTargetHpRate(collider))
        damage += Engine::TruncateToInt<int64_t>(static_cast<float>(_baseDamage) * (*_values)[1]);
    // This also puts the plain damage back after a contact that had the bonus.
    if (damage != _damageInfo.Damage) {
        DamageInfo info = _damageInfo;
        info.Damage = damage;
        SetDamageInfo(info);
    }
}

float FireOrbExplosionProjectile::GetTargetHpRate(Engine::Collider2D& collider) const
{
    const Engine::Ref<IEnemy> enemy = ResolveHitEnemy(collider);
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    const Lockstep::Frame* frame = game ? game->Predicted() : nullptr;
    if (!enemy || !frame)
        return 1.0f;
    const Lockstep::EntityHandle entity = enemy->EntityRef();
    const auto* component = entity && frame->Exists(entity) ? frame->TryGet<EnemyComponent>(entity) : nullptr;
    // A maximum of zero or less cannot be divided by, so it too counts as full HP.
    if (!component || component->MaxHp.Raw <= 0)
        return 1.0f;
    return static_cast<float>(
        static_cast<double>(component->CurrentHp.Raw) / static_cast<double>(component->MaxHp.Raw));
}

} // namespace Morvane::Template
