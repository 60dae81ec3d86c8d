#pragma once

#include "game/battle/skills/SkillInterfaces.h"

#include <string>

namespace Morvane::Template {

/// A skill of family `Family` that fires one of its row's projectile at a time.
template <typename Family> class RowProjectileSkill : public Family, public IProjectileSkill {
public:
    std::string ProjectileKey() const override { return this->GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }
};

} // namespace Morvane::Template
