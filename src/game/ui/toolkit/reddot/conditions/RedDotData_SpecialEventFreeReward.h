#pragma once

#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventBase.h"

namespace Morvane::Template {

/// Lit while the special event runs and its free reward can be claimed, plainly or after an ad.
class RedDotData_SpecialEventFreeReward final : public RedDotData_SpecialEventBase {
public:
    FIELDS(RedDotData_SpecialEventFreeReward)

protected:
    bool IsHit() override;
};

} // namespace Morvane::Template
