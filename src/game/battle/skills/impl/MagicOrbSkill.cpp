/*
 * Fires a single orb that bends up or down and ties a muzzle effect to its flight. The effect
 * arrives through a callback and the orb ends through another, in either order, so both share an
 * EffectHandle. Whichever comes second destroys the effect: ReleaseEffect if it has already
 * spawned, the spawn callback if the orb was done first.
 */
#include "game/battle/skills/impl/MagicOrbSkill.h"

#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/IEffect.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MagicOrbSkill);

void MagicOrbSkill::OnActivate()
{
    // A skill without level values deals the full attack, a rate of 1.0; otherwise a value of 150
    // gives 1.5.
    _damageRate = SkillLevelValueLength() == 0 ? 1.0f : GetSkillLevelValue(0) / 100.0f;
    if (EventHub::HasInstance())
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
}

void MagicOrbSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    const glm::vec3 firePoint = GetFirePosition();
    const glm::vec3 aimPoint = target->GetTransform()->Position();
    bool bendUp = _rotationMode == ERotationMode::Up;
    // In Random mode a roll of 0.3 bends up and 0.5 does not. Down needs no branch, since the flag
    // is already false.
    if (_rotationMode == ERotationMode::Random)
        bendUp = Engine::Random::Shared().Value() < 0.5f;

    const auto handle = SpawnFireEffect(firePoint);
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(_damageRate));
    request.SpawnPosition = firePoint;
    // Not normalized: from (0,0,0) to (3,4,0) it stays (3,4,0), so it holds the distance as well
    // as the direction.
    request.Direction = aimPoint - firePoint;
    request.MaxHitCount = 1;
    request.ExtraFlag = bendUp;
    const Engine::Ref<MagicOrbSkill> self(this);
    Projectiles()->FireWithCallback(request, [self, handle] {
        if (self)
            self->ReleaseEffect(handle);
    });
}

std::shared_ptr<MagicOrbSkill::EffectHandle> MagicOrbSkill::SpawnFireEffect(glm::vec3 firePoint)
{
    auto handle = std::make_shared<EffectHandle>();
    // The empty handle is still valid for ReleaseEffect, which then just sets its flag.
    if (_fireEffectType == EEffectType::None || !_effectEventChannel)
        return handle;
    const Engine::Ref<IUnit> owner = _context.Owner;
    const Engine::Ref<EffectEventChannel> channel = _effectEventChannel;
    _effectEventChannel->SpawnEffect(_fireEffectType, firePoint,
        Callback<void(Engine::Ref<IEffect>)>(this,
            std::function<void(Engine::Ref<IEffect>)>([handle, owner, channel, firePoint](Engine::Ref<IEffect> effect) {
                if (!effect)
                    return;
                // The orb has already finished, so the effect is destroyed on arrival and never
                // stored.
                if (handle->DestroyPending) {
                    if (channel)
                        channel->DestroyEffect(effect);
                    return;
                }
                handle->Effect = effect;
                if (owner)
                    if (const auto transform = owner->GetTransform())
                        effect->SetParent(transform);
                // Placed after parenting, so the effect ends up at the fire point whatever the new
                // parent did to its position.
                if (const auto node = effect->GetObject())
                    node->SetPosition(firePoint);
            })));
    return handle;
}

void MagicOrbSkill::ReleaseEffect(const std::shared_ptr<EffectHandle>& handle)
{
    if (handle->Effect) {
        if (_effectEventChannel)
            _effectEventChannel->DestroyEffect(handle->Effect);
        handle->Effect.Reset();
        return;
    }
    handle->DestroyPending = true;
}

} // namespace Morvane::Template
