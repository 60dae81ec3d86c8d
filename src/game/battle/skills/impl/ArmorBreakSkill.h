#pragma once

#include "game/battle/skills/families/DebuffShotSkill.h"

namespace Morvane::Template {

/// One shot at the target that lowers its defence for good. Values: 0 defence reduction, 1 damage rate in percent.
class ArmorBreakSkill final : public DebuffShotSkill {
public:
    FIELDS(ArmorBreakSkill)

    DebuffInfo GetDebuffInfo() const override;
};

} // namespace Morvane::Template
