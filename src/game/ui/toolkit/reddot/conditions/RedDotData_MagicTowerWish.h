#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <cstdint>

namespace Morvane::Template {

class MagicTowerSetting;
class UserCurrencyModel;

/// Lit while the player has the mage points a magic tower wish costs.
class RedDotData_MagicTowerWish final : public RedDotData_Base {
public:
    FIELDS(RedDotData_MagicTowerWish)

    RedDotData_MagicTowerWish();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleCurrencyChanged(const int& index, const int64_t&);
    int PointCurrencyIndex();

    Engine::Owned<MagicTowerSetting> _defaultSetting;
    Engine::Ref<MagicTowerSetting> _setting;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    int _pointCurrencyIndex = 0;
};

} // namespace Morvane::Template
