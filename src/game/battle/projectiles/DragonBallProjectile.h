#pragma once

#include "game/battle/projectiles/ProjectileController.h"

#include <cstdint>

namespace Morvane::Template {

class CollectDragonBallSkill;
class MonkeyCloudSkill;

/// A dragon ball: it drops on an arc to one side of where the cloud struck, floats a moment, then flies back to the
/// cloud (to the hero when no cloud flies) and is collected on arrival. It never hits anything.
class DragonBallProjectile final : public ProjectileController {
public:
    FIELDS(DragonBallProjectile, _dropOffsetX, _dropOffsetY, _arcHeight, _dropDuration, _floatAmplitude, _floatPeriod,
        _waitDuration, _returnSpeed, _collectDistance)

    enum class EPhase : int32_t { Drop = 0, Wait = 1, Return = 2, Done = 3 };

    EPhase Phase() const noexcept { return _phase; }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override;

private:
    void UpdateDrop();
    void UpdateFloat();
    void UpdateReturn(float dt);
    Engine::Ref<Engine::Node> ResolveReturnTarget() const;
    void FinishAndComplete(bool collected);

    float _dropOffsetX = 0.8f;
    float _dropOffsetY = 0.5f;
    float _arcHeight = 1.0f;
    float _dropDuration = 0.4f; // seconds of game time
    float _floatAmplitude = 0.08f;
    float _floatPeriod = 2.0f; // seconds of game time
    float _waitDuration = 1.0f; // seconds of game time
    float _returnSpeed = 8.0f; // world units per second of game time
    float _collectDistance = 0.3f;

    EPhase _phase = EPhase::Done;
    float _phaseElapsed = 0.0f;
    glm::vec3 _dropStart { 0.0f };
    glm::vec3 _dropEnd { 0.0f };
    glm::vec3 _arcControl { 0.0f };
    Engine::Ref<Engine::Node> _ownerTransform;
    Engine::Ref<MonkeyCloudSkill> _cloudSkill;
    Engine::Ref<CollectDragonBallSkill> _collectSkill;
};

} // namespace Morvane::Template
