#pragma once

#include "game/tables/SpecRow.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecData_EventSeasonSkinGacha;
struct EventSeasonSkinGachaData;
struct GachaRolledItem;

/// Rolls the prizes of a season-skin gacha group by weight, with the engine's shared random source. It pays and
/// grants nothing. Main thread only.
class SeasonSkinEventDrawExecutor final {
public:
    explicit SeasonSkinEventDrawExecutor(std::shared_ptr<SpecData_EventSeasonSkinGacha> specGacha);

    /// Clears `result` and rolls `drawCount` times over the group. A roll landing on a row without a reward adds
    /// nothing. False, rolling nothing, when the group is empty or its weights do not add up to above 0.
    bool Roll(int gachaGroupIdx, int drawCount, std::vector<GachaRolledItem>& result);

private:
    std::shared_ptr<SpecData_EventSeasonSkinGacha> _specGacha;
    std::vector<SpecRow<EventSeasonSkinGachaData>> _poolBuffer;
};

} // namespace Morvane::Template
