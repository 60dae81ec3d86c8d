/*
 * Lights a dot when a daily buff can be drawn, judged from today's draw count and the pause since
 * the last draw. Model changes notify at once, while the clock's ticks notify only when the result
 * flips. `_lastTickHit` carries the last known result between the two handlers.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_DailyBuff.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserDailyBuffModel.h"
#include "game/ui/lobby/dailybuff/DailyBuffSetting.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_DailyBuff);

// `_defaultSetting` owns the object that `_setting` refers to, and must stay declared first in the
// class, since members are initialized in declaration order.
RedDotData_DailyBuff::RedDotData_DailyBuff()
    : _defaultSetting(Engine::New<DailyBuffSetting>())
    , _setting(_defaultSetting)
{
}

void RedDotData_DailyBuff::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData())
        _userDailyBuffModel = data->UserDailyBuffModel();
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_userDailyBuffModel)
        _userDailyBuffModel->OnChanged.Subscribe(this, &RedDotData_DailyBuff::HandleChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Subscribe(this, &RedDotData_DailyBuff::HandleSecondChanged);
    // Sets the baseline the first tick compares with; it has to follow the assignments above,
    // which Compute reads.
    _lastTickHit = Compute();
}

void RedDotData_DailyBuff::UnsubscribeEvents()
{
    if (_userDailyBuffModel)
        _userDailyBuffModel->OnChanged.Unsubscribe(this, &RedDotData_DailyBuff::HandleChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &RedDotData_DailyBuff::HandleSecondChanged);
    _userDailyBuffModel = {};
    _timeEventChannel = {};
}

bool RedDotData_DailyBuff::Compute()
{
    Engine::Ref<UserDailyBuffModel> model = _userDailyBuffModel;
    if (!model)
        if (const auto data = UserData())
            model = data->UserDailyBuffModel();
    if (!_setting || !model || model->TodayAcquireCount() >= _setting->DailyAcquireLimit())
        return false;
    const Engine::DateTime last = model->LastAcquireTimeUtc();
    const auto clock = _timeEventChannel ? _timeEventChannel : EventHub::Instance()->GetEvent<TimeEventChannel>();
    // MinValue stands for no draw yet, so there is no pause to wait out. Without a clock the pause
    // counts as over.
    if (last == Engine::DateTime::MinValue() || !clock)
        return true;
    // With a 600-second pause and a draw at 12:00:00, at 12:09:59.0 one second remains and the dot
    // is dark; at 12:09:59.5 the half second truncates to 0 and it lights.
    const Engine::Ticks remaining = last.AddSeconds(_setting->CooldownSeconds()) - clock->GetNow();
    // Whole seconds toward zero: the badge lights in the second the last one begins.
    return remaining.count() / Engine::DateTime::TicksPerSecond < 1;
}

void RedDotData_DailyBuff::HandleChanged()
{
    // Refreshed here too, or the next tick would see a stale value and notify a second time.
    _lastTickHit = Compute();
    SetDirtyAndNotify();
}

void RedDotData_DailyBuff::HandleSecondChanged(const Engine::DateTime&)
{
    const bool hit = Compute();
    if (hit == _lastTickHit)
        return;
    _lastTickHit = hit;
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
