/*
 * Adds an effect and a sound to the arrival of a lobbed projectile. Both are optional and
 * independent, so either can be left at None without affecting the other.
 */
#include "game/battle/projectiles/BurstOrbProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/sound/ISoundService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(BurstOrbProjectile);

void BurstOrbProjectile::OnBezierArrived()
{
    // The base arrival runs first, so the effect and sound follow its handling.
    ProjectileController::OnBezierArrived();
    SpawnArrivalEffect();
    PlayArrivalSound();
}

void BurstOrbProjectile::SpawnArrivalEffect()
{
    if (_arrivalEffectType == EEffectType::None)
        return;
    // The channels are fetched before use, and only when there is an effect to show.
    FetchChannels();
    if (const auto& effects = EffectChannel())
        effects->SpawnEffect(_arrivalEffectType, GetNode().Position(), {});
}

void BurstOrbProjectile::PlayArrivalSound()
{
    if (_arrivalSoundType == ESoundType::None)
        return;
    FetchChannels();
    if (const auto& sounds = SoundService())
        sounds->Play(_arrivalSoundType);
}

} // namespace Morvane::Template
