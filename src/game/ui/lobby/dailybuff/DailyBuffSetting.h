#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"

namespace Morvane::Template {

/// How often the daily buff can be drawn: a cap per day and a pause between two draws. The lobby's button, its
/// popup and its red dot read the same asset.
class DailyBuffSetting final : public Engine::DataAsset {
public:
    FIELDS(DailyBuffSetting, _dailyAcquireLimit, _cooldownSeconds)

    int DailyAcquireLimit() const noexcept { return _dailyAcquireLimit; }
    int CooldownSeconds() const noexcept { return _cooldownSeconds; }

    int _dailyAcquireLimit = 10; // draws per day
    int _cooldownSeconds = 300; // from one draw until the next
};

} // namespace Morvane::Template
