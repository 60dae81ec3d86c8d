#pragma once

#include "game/battle/skills/BaseSkill.h"

namespace Morvane::Template {

/// A listed skill with no effect: the hero's basic attack stays the plain shot.
class DefaultSkill final : public BaseSkill {
public:
    FIELDS(DefaultSkill)

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override { }
};

} // namespace Morvane::Template
