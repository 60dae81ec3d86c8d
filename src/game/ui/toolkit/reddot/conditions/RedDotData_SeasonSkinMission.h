#pragma once

#include "game/tables/SpecRow.h"
#include "game/ui/toolkit/reddot/conditions/SeasonSkinRedDotBase.h"

#include <vector>

namespace Morvane::Template {

class UserMissionScoreModel;
struct EventSeasonSkinMissionData;

/// Lit while the season-skin event runs and one of today's missions can be cleared.
class RedDotData_SeasonSkinMission final : public SeasonSkinRedDotBase {
public:
    FIELDS(RedDotData_SeasonSkinMission)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleMissionScoreChanged(const int& missionIdx);

    Engine::Ref<UserMissionScoreModel> _missionScoreModel;
    std::vector<SpecRow<EventSeasonSkinMissionData>> _missionBuffer;
};

} // namespace Morvane::Template
