#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <memory>

namespace Morvane::Template {

class EffectEventChannel;
class IEffect;

/// One orb at the target along a curved path, with a muzzle effect that stays until the orb is done. Value 0 is the
/// damage in percent of the final attack.
class MagicOrbSkill final : public RowProjectileSkill<BaseSkill> {
public:
    FIELDS(MagicOrbSkill, _fireEffectType, _rotationMode)

    enum class ERotationMode : int32_t { Up = 0, Down = 1, Random = 2 };

    /// One muzzle effect and the orb it belongs to; the orb may finish before the effect has spawned.
    struct EffectHandle {
        Engine::Ref<IEffect> Effect;
        bool DestroyPending = false;
    };

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void ReleaseEffect(const std::shared_ptr<EffectHandle>& handle);
    std::shared_ptr<EffectHandle> SpawnFireEffect(glm::vec3 firePoint);

    EEffectType _fireEffectType = EEffectType::None;
    ERotationMode _rotationMode = ERotationMode::Random;
    float _damageRate = 1.0f;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
};
ENUM_NAMES(MagicOrbSkill::ERotationMode, Up, Down, Random)

} // namespace Morvane::Template
