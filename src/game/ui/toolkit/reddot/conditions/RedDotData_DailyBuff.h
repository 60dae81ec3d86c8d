#pragma once

#include "engine/base/DateTime.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class DailyBuffSetting;
class TimeEventChannel;
class UserDailyBuffModel;

/// Lit while a daily buff can be drawn now: today's draws are below the limit and the pause after the last draw has
/// run out. The pause ends without a model event, so the clock's seconds re-check it.
class RedDotData_DailyBuff final : public RedDotData_Base {
public:
    FIELDS(RedDotData_DailyBuff)

    RedDotData_DailyBuff();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override { return Compute(); }

private:
    bool Compute();
    void HandleChanged();
    void HandleSecondChanged(const Engine::DateTime& now);

    Engine::Owned<DailyBuffSetting> _defaultSetting;
    Engine::Ref<DailyBuffSetting> _setting;
    Engine::Ref<UserDailyBuffModel> _userDailyBuffModel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _lastTickHit = false;
};

} // namespace Morvane::Template
