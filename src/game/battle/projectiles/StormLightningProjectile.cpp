/*
 * A hit rolls for the reward and schedules the collider to switch off on the next frame, which
 * leaves other contacts of the same frame their hit. Every local hit may roll until one succeeds;
 * after that the flight pays nothing more. The generation raised by each setup stops a wait from
 * an earlier flight from closing the collider of a later one.
 */
#include "game/battle/projectiles/StormLightningProjectile.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"

namespace Morvane::Template {

REGISTER_COMPONENT(StormLightningProjectile);

void StormLightningProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    _triggerChance = 0.0f;
    _magicStoneAmount = 0;
    _rewardConsumed = false;
    ++_spawnGeneration;
    // With fewer than four values the amount stays 0, which TryReward turns away. A value 2 of 25
    // becomes a chance of 0.25.
    if (_values && _values->size() >= 4) {
        _triggerChance = (*_values)[2] / 100.0f;
        _magicStoneAmount = Engine::TruncateToInt((*_values)[3]);
    }
}

void StormLightningProjectile::OnHit(Engine::Collider2D& collider)
{
    TryReward();
    SwitchOffNextFrameAsync(_spawnGeneration).Forget();
}

void StormLightningProjectile::TryReward()
{
    if (!_isLocal || _rewardConsumed || _magicStoneAmount < 1)
        return;
    if (Engine::Random::Shared().Value() > _triggerChance)
        return;
    _rewardConsumed = true;
    InGameRewardCommandSender::GrantMagicStone(static_cast<int64_t>(_magicStoneAmount));
    SpawnEffectAtOwner(EEffectType::Effect_Skill_GetMagicStone);
}

Engine::Task<> StormLightningProjectile::SwitchOffNextFrameAsync(int32_t spawnGeneration)
{
    co_await Engine::NextFrame(DestroyToken());
    if (spawnGeneration == _spawnGeneration)
        DeactivateCollider();
}

} // namespace Morvane::Template
