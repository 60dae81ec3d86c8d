/*
 * Reads a chance and a coin amount at setup, then rolls that chance at each hit of a local shot
 * and, on success, sends a coin grant and shows an effect at the owner.
 */
#include "game/battle/projectiles/CoinShotProjectile.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CoinShotProjectile);

void CoinShotProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    ProjectileController::OnSetup(direction, damageInfo);
    if (_values && _values->size() >= 2) {
        // Percent becomes a fraction to match the roll: 25 gives 0.25.
        _triggerChance = (*_values)[0] / 100.0f;
        _coinAmount = Engine::TruncateToInt((*_values)[1]);
    }
}

void CoinShotProjectile::OnHit(Engine::Collider2D&)
{
    if (!IsLocal() || _coinAmount <= 0)
        return;
    if (Engine::Random::Shared().Value() > _triggerChance)
        return;
    InGameRewardCommandSender::GrantCoin(static_cast<int64_t>(_coinAmount));
    SpawnEffectAtOwner(EEffectType::Effect_Skill_GetCoin);
}

} // namespace Morvane::Template
