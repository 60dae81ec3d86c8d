#pragma once

#include "game/tables/SpecRow.h"
#include "game/ui/toolkit/reddot/conditions/SeasonSkinRedDotBase.h"

#include <vector>

namespace Morvane::Template {

struct EventSeasonSkinPityData;

/// Lit while the season-skin event runs and a reached draw-count milestone is not yet claimed.
class RedDotData_SeasonSkinPity final : public SeasonSkinRedDotBase {
public:
    FIELDS(RedDotData_SeasonSkinPity)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    std::vector<SpecRow<EventSeasonSkinPityData>> _pityBuffer;
};

} // namespace Morvane::Template
