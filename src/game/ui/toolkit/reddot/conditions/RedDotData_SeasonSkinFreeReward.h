#pragma once

#include "engine/base/DateTime.h"
#include "game/ui/toolkit/reddot/conditions/SeasonSkinRedDotBase.h"

namespace Morvane::Template {

class TimeEventChannel;

/// Lit while the season-skin event runs and its free reward, or an extra claim after an ad, can be taken. Checked
/// again every second, so that the daily reset lights it without a model event.
class RedDotData_SeasonSkinFreeReward final : public SeasonSkinRedDotBase {
public:
    FIELDS(RedDotData_SeasonSkinFreeReward)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleSecondChanged(const Engine::DateTime& time);

    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
