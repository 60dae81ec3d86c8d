#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"

namespace Morvane::Template {

/// How many difficulty reward boxes battles hand out: a daily cap on boxes obtained, a daily cap on the reward box
/// popup's ads, and the chance that a box reward drops at all. One asset serves the result popup, the lobby's
/// settlement and the reward box popup.
class DifficultyRewardBoxSetting final : public Engine::DataAsset {
public:
    FIELDS(DifficultyRewardBoxSetting, _dailyObtainLimit, _dailyAdRewardLimit, _dropChancePercent)

    int DailyObtainLimit() const noexcept { return _dailyObtainLimit; }
    int DailyAdRewardLimit() const noexcept { return _dailyAdRewardLimit; }
    int DropChancePercent() const noexcept { return _dropChancePercent; }

    int _dailyObtainLimit = 5; // boxes per day from battles
    int _dailyAdRewardLimit = 3; // rewarded ads per day in the reward box popup
    int _dropChancePercent = 100; // 0 to 100
};

} // namespace Morvane::Template
