#pragma once

#include "engine/base/DateTime.h"
#include "game/services/pvp/PvPServiceEndSchedule.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <cstdint>
#include <set>

namespace Morvane::Template {

class IRandomBoxService;
class TimeEventChannel;
class UserCommanderSkinModel;
class UserCurrencyModel;
class UserHeroSkinModel;
class UserProfileModel;
class UserPvPPassModel;
class UserPvPRewardShopModel;

/// Lit until PvP play ends while the PvP reward shop has an item of this season that the player can still buy and
/// afford; a random box counts only while it has something left to give.
class RedDotData_PvPShop final : public RedDotData_Base {
public:
    FIELDS(RedDotData_PvPShop)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleChanged() { SetDirtyAndNotify(); }
    void HandleIndexChanged(const int&) { SetDirtyAndNotify(); }
    void HandleCurrencyChanged(const int& index, const int64_t&);
    void HandleMinuteChanged(const Engine::DateTime& now);

    Engine::Ref<UserPvPRewardShopModel> _shopModel;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    Engine::Ref<UserPvPPassModel> _passModel;
    Engine::Ref<UserCommanderSkinModel> _commanderSkinModel;
    Engine::Ref<UserHeroSkinModel> _heroSkinModel;
    Engine::Ref<UserProfileModel> _profileModel;
    Engine::Ref<IRandomBoxService> _randomBoxService;
    std::set<int> _requiredCurrencyIndexes;
    PvPServiceEndSchedule _endSchedule;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _isPvPEnded = false;
};

} // namespace Morvane::Template
