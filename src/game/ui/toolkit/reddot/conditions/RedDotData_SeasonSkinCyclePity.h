#pragma once

#include "game/ui/toolkit/reddot/conditions/SeasonSkinRedDotBase.h"

namespace Morvane::Template {

/// Lit while the season-skin event runs and a cycle pity reward (one every hundred draws) waits to be claimed.
class RedDotData_SeasonSkinCyclePity final : public SeasonSkinRedDotBase {
public:
    FIELDS(RedDotData_SeasonSkinCyclePity)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;
};

} // namespace Morvane::Template
