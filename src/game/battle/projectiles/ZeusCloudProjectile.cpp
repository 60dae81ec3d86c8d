/*
 * Runs the cloud's strikes as a coroutine started by setup, on the local client only. Setup
 * settles the count and interval first, because the loop reads both as it goes.
 */
#include "game/battle/projectiles/ZeusCloudProjectile.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/sound/ISoundService.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(ZeusCloudProjectile);

void ZeusCloudProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    _direction = glm::vec3(0.0f);
    _strikeCount = 1;
    _strikeInterval = 1.0f;
    if (IsLocal() && _values && _values->size() >= 2) {
        const float count = (*_values)[1];
        // The finite test comes before the conversion, as NaN or infinity has no integer value. A
        // count of 3.7 gives 3 strikes.
        _strikeCount = std::isfinite(count) ? Engine::TruncateToInt(count) : 1;
        if (_strikeCount < 2)
            _strikeCount = 1;
        _strikeInterval = ValueAt(2, 1.0f);
    }
    DeactivateCollider();
    if (IsLocal())
        StrikeLoopAsync(SetupGeneration()).Forget();
}

Engine::Task<> ZeusCloudProjectile::StrikeLoopAsync(int32_t generation)
{
    for (int32_t i = 0; i < _strikeCount; ++i) {
        SpawnStrikeEffect();
        PlayStrikeSound();
        // A false answer ends the loop without `Complete`, leaving the projectile to whatever
        // ended the wait.
        if (!co_await PulseAsync(generation))
            co_return;
        // Waits only between strikes: 3 strikes have 2 waits, and completion follows the last
        // pulse directly.
        if (i + 1 < _strikeCount) {
            if (!co_await WaitGameTimeAsync(_strikeInterval, generation))
                co_return;
        }
    }
    Complete();
}

void ZeusCloudProjectile::SpawnStrikeEffect()
{
    if (_strikeEffectType == EEffectType::None)
        return;
    if (const auto& effects = EffectChannel())
        effects->SpawnEffect(_strikeEffectType, GetNode().Position(), {});
}

void ZeusCloudProjectile::PlayStrikeSound()
{
    if (const auto& sounds = SoundService())
        sounds->Play(ESoundType::SFX_Hero_Sheep_Jini);
}

} // namespace Morvane::Template
