#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A lobbed orb that bursts where it lands: its collider is off in flight, and on arrival it hits every enemy inside
/// up to its hit limit, then shows its arrival effect and sound and completes.
class BurstOrbProjectile : public ProjectileController {
public:
    FIELDS(BurstOrbProjectile, _arrivalEffectType, _arrivalSoundType)

protected:
    bool CompleteOnFirstBezierHit() const override { return false; }
    void OnBezierArrived() override;

private:
    void SpawnArrivalEffect();
    void PlayArrivalSound();

    EEffectType _arrivalEffectType = EEffectType::None;
    ESoundType _arrivalSoundType = ESoundType::None;
};

} // namespace Morvane::Template
