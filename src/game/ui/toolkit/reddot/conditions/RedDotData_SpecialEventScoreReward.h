#pragma once

#include "game/tables/SpecRow.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventBase.h"

#include <vector>

namespace Morvane::Template {

struct SpecialEventMissionRewardData;

/// Lit while the special event runs and a reward of its score track is reached and not claimed.
class RedDotData_SpecialEventScoreReward final : public RedDotData_SpecialEventBase {
public:
    FIELDS(RedDotData_SpecialEventScoreReward)

protected:
    bool IsHit() override;

private:
    std::vector<SpecRow<SpecialEventMissionRewardData>> _rewardBuffer;
};

} // namespace Morvane::Template
