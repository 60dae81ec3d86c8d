#pragma once

#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventBase.h"

namespace Morvane::Template {

/// Lit while the special event runs and today's attendance can be claimed.
class RedDotData_SpecialEventAttend final : public RedDotData_SpecialEventBase {
public:
    FIELDS(RedDotData_SpecialEventAttend)

protected:
    bool IsHit() override;
};

} // namespace Morvane::Template
