#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// A shot with the whole attack whose hit may drop coins; the projectile reads the chance and the coins from the
/// skill's values. Values: 0 coin chance per hit in percent, 1 coins granted (truncated).
class CoinShotSkill final : public RowProjectileSkill<BaseSkill> {
public:
    FIELDS(CoinShotSkill)

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template
