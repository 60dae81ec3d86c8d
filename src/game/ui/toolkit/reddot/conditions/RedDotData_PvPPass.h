#pragma once

#include "engine/base/DateTime.h"
#include "game/services/pvp/PvPServiceEndSchedule.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <string>

namespace Morvane::Template {

class TimeEventChannel;
class UserIapPurchaseModel;
class UserPvPPassModel;

/// Lit until PvP entry ends while a PvP pass step reached this season has its free reward, or with the pass bought
/// this season its premium one, unclaimed. The end is watched on the clock's minutes.
class RedDotData_PvPPass final : public RedDotData_Base {
public:
    FIELDS(RedDotData_PvPPass, _pvpPassProductId)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandlePassChanged() { SetDirtyAndNotify(); }
    void HandlePurchaseCountChanged(const int& productIdx);
    void HandleMinuteChanged(const Engine::DateTime& now);

    std::string _pvpPassProductId = "mrv_pass_pvp";
    Engine::Ref<UserPvPPassModel> _passModel;
    Engine::Ref<UserIapPurchaseModel> _iapModel;
    int _productIdx = -1;
    PvPServiceEndSchedule _endSchedule;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _isPvPEnded = false;
};

} // namespace Morvane::Template
