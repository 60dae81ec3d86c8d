#pragma once

#include "game/battle/projectiles/ComboHitProjectile.h"

namespace Morvane::Template {

class IEnemyService;

/// The dragon's claw: a one-two strike that stands still, jumps onto the nearest enemy of its lane within reach when
/// it is set up, may keep each window open for several hits, and shows its slash at the first hit.
class DragonClawProjectile final : public ComboHitProjectile {
public:
    FIELDS(DragonClawProjectile, _multiHit, _hitEffectObject, _hitEffectDelay, _snapToEnemyRadius)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnHit(Engine::Collider2D& collider) override;
    void OnCompleted() override;
    bool IsMultiHit() const override { return _multiHit; }

private:
    void SnapToNearestEnemy();
    int32_t ResolveLaneFilter() const;
    void TryActivateHitEffect();
    Engine::Task<> ActivateHitEffectAfterAsync(float delay, int32_t combo);
    void ShowHitEffect(bool shown);

    bool _multiHit = false;
    Engine::Ref<Engine::Node> _hitEffectObject;
    float _hitEffectDelay = 0.0f; // seconds of game time
    float _snapToEnemyRadius = 2.0f; // 0 or less: no snapping

    Engine::Ref<IEnemyService> _enemyService;
    bool _hitEffectActivated = false;
};

} // namespace Morvane::Template
