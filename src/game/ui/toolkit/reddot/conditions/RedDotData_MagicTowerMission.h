#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class MagicTowerSlotStateResolver;
class UserMagicTowerModel;
class UserMissionScoreModel;

/// Lit while one magic tower slot's mission can be claimed, or rerolled by an ad.
class RedDotData_MagicTowerMission final : public RedDotData_Base {
public:
    FIELDS(RedDotData_MagicTowerMission, _slotIndex)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleSlotChanged(const int& slotIndex);
    void HandleDailyReset() { SetDirtyAndNotify(); }
    void HandleMissionScoreChanged(const int&) { SetDirtyAndNotify(); }

    int _slotIndex = 0;
    Engine::Ref<UserMagicTowerModel> _magicTowerModel;
    Engine::Ref<UserMissionScoreModel> _missionScoreModel;
    Engine::Owned<MagicTowerSlotStateResolver> _stateResolver;
};

} // namespace Morvane::Template
