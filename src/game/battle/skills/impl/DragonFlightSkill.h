#pragma once

#include "engine/reflect/GlmTypes.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <glm/vec3.hpp>
#include <string>

namespace Morvane::Template {

/// A full mana gauge sends dragon shadows across the board in parallel rows, dropping fireballs as they pass; the
/// hero cannot be moved for a moment after the cast. Values: 0 shadow damage rate in percent, 1 fireball burn
/// seconds, 2 fireball damage over time in percent, 3 extra pairs of rows (truncated).
class DragonFlightSkill final : public RowProjectileSkill<ManaSkillBase> {
public:
    FIELDS(DragonFlightSkill, _shadowProjectileKey, _spawnPosition, _rowSpacing, _movementLockDuration)

    /// The centre row's offset: in the idle mode the hero's height over the spawn row, else 0.
    float GetCenterRowOffsetY() const;

protected:
    void OnManaActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void FireShadow(float rowOffsetY, int64_t damage, float dot) const;

    std::string _shadowProjectileKey;
    glm::vec3 _spawnPosition { -10.0f, 0.0f, 0.0f };
    float _rowSpacing = 1.0f;
    float _movementLockDuration = 2.0f; // seconds

    float _initialDamageRate = 0.0f;
    float _fireballDuration = 0.0f;
    float _dotDamageRate = 0.0f;
};

} // namespace Morvane::Template
