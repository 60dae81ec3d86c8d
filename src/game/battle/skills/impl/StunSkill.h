#pragma once

#include "game/battle/skills/families/DebuffShotSkill.h"

namespace Morvane::Template {

/// One shot at the target that stuns it. Values: 0 stun seconds (lengthened by stun relics), 1 damage rate in percent.
class StunSkill final : public DebuffShotSkill {
public:
    FIELDS(StunSkill)

    DebuffInfo GetDebuffInfo() const override;
};

} // namespace Morvane::Template
