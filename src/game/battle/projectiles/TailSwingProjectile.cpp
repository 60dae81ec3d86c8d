/*
 * The whole strike happens inside setup: the collider is open just long enough for one overlap
 * check, so no later contact can add a hit. The effect and sound follow, and completion is put off
 * by a frame so that the flight does not end while its own setup is still running.
 */
#include "game/battle/projectiles/TailSwingProjectile.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/IEffect.h"
#include "game/core/sound/ISoundService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TailSwingProjectile);

void TailSwingProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    ProjectileController::OnSetup(direction, damageInfo);
    Swing();
}

void TailSwingProjectile::Swing()
{
    ActivateCollider();
    DetectColliderOverlapHits();
    DeactivateCollider();
    _pendingEffectRotation = GetNode().Rotation();
    if (_swingEffectType != EEffectType::None && EffectChannel()) {
        // Captured by value, so an effect handed over later still gets the rotation of this swing,
        // even if the node has turned since.
        const glm::quat rotation = _pendingEffectRotation;
        EffectChannel()->SpawnEffect(_swingEffectType, GetNode().Position(),
            Callback<void(Engine::Ref<IEffect>)>(
                this, std::function<void(Engine::Ref<IEffect>)>([rotation](Engine::Ref<IEffect> effect) {
                    if (effect)
                        effect->SetRotation(rotation);
                })));
    }
    if (_swingSoundType != ESoundType::None && SoundService())
        SoundService()->Play(_swingSoundType, true, false, false, 1.0f, 1.0f, 0.0f, true);
    CompleteNextFrameAsync(SetupGeneration()).Forget();
}

Engine::Task<> TailSwingProjectile::CompleteNextFrameAsync(int32_t generation)
{
    co_await Engine::NextFrame(DestroyToken());
    // A flight set up again during the wait is left to its own completion.
    if (generation == SetupGeneration())
        Complete();
}

} // namespace Morvane::Template
