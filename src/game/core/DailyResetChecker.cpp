/*
 * Hands a date to the player models that support a daily reset, once at start with the channel's
 * current time and again at each date change while enabled. Both routes meet in `CheckData`, and
 * each model decides for itself whether a reset is due.
 */
#include "game/core/DailyResetChecker.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserDataManager.h"

namespace Morvane::Template {

REGISTER_COMPONENT(DailyResetChecker);

void DailyResetChecker::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
}

void DailyResetChecker::OnEnable()
{
    // `OnDisable` passes the same object and method, which is how the subscription made here is
    // found again and removed.
    if (_timeEventChannel)
        _timeEventChannel->OnDateChanged.Subscribe(this, &DailyResetChecker::HandleDateChanged);
}

void DailyResetChecker::OnDisable()
{
    if (_timeEventChannel)
        _timeEventChannel->OnDateChanged.Unsubscribe(this, &DailyResetChecker::HandleDateChanged);
}

void DailyResetChecker::OnStart()
{
    // A date change that came before the subscription raises nothing here later, so the current
    // time is checked once.
    if (_timeEventChannel)
        CheckData(_timeEventChannel->GetNow());
}

void DailyResetChecker::HandleDateChanged(const Engine::DateTime& newDate)
{
    CheckData(newDate);
}

void DailyResetChecker::CheckData(const Engine::DateTime& newDate)
{
    if (!_userDataManager)
        return;
    // The cast gives null for a model without the interface, and that model is skipped.
    for (const Engine::Owned<UserBase>& model : _userDataManager->GetModelList())
        if (auto* resettable = dynamic_cast<IDailyResettable*>(model.Get()))
            resettable->PerformDailyResetIfNeeded(newDate);
}

} // namespace Morvane::Template
