#pragma once

#include "game/tables/SpecRow.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventBase.h"

#include <vector>

namespace Morvane::Template {

struct SpecialEventGachaPumpkinTowerPityData;

/// Lit while the special event runs and a pity reward of its step tower is reached and not claimed: any row with a
/// `_drawCount` of 0, else only the row of that many draws.
class RedDotData_SpecialEventGachaPity final : public RedDotData_SpecialEventBase {
public:
    FIELDS(RedDotData_SpecialEventGachaPity, _drawCount)

protected:
    bool IsHit() override;

private:
    int _drawCount = 0;
    std::vector<SpecRow<SpecialEventGachaPumpkinTowerPityData>> _pityBuffer;
};

} // namespace Morvane::Template
