/*
 * Passes on the linked notices only while the idle season is open. A schedule event marks the node
 * dirty at once, while minute ticks do so when the open state differs from _lastSeasonOpen, which
 * IsHit records at each evaluation.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_LobbyIdle.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IIdleSeasonService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_LobbyIdle);

void RedDotData_LobbyIdle::SubscribeEvents()
{
    UnsubscribeEvents();
    _seasonService = GlobalServiceLocator::Instance().Get<IIdleSeasonService>();
    if (_seasonService)
        _seasonService->OnOpenScheduleChanged().Subscribe(this, &RedDotData_LobbyIdle::HandleOpenScheduleChanged);
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Subscribe(this, &RedDotData_LobbyIdle::HandleMinuteChanged);
}

void RedDotData_LobbyIdle::UnsubscribeEvents()
{
    if (_seasonService)
        _seasonService->OnOpenScheduleChanged().Unsubscribe(this, &RedDotData_LobbyIdle::HandleOpenScheduleChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Unsubscribe(this, &RedDotData_LobbyIdle::HandleMinuteChanged);
    _seasonService = {};
    _timeEventChannel = {};
}

void RedDotData_LobbyIdle::HandleOpenScheduleChanged()
{
    SetDirtyAndNotify();
}

void RedDotData_LobbyIdle::HandleMinuteChanged(const Engine::DateTime& now)
{
    // Avoids a new evaluation every minute. With false recorded, the first tick inside the season
    // marks the node dirty; once IsHit has recorded true, later ticks pass until the season
    // closes.
    if (IsSeasonOpenAt(now) != _lastSeasonOpen)
        SetDirtyAndNotify();
}

bool RedDotData_LobbyIdle::IsSeasonOpenAt(const Engine::DateTime& now) const
{
    const Engine::Ref<IIdleSeasonService> season
        = _seasonService ? _seasonService : GlobalServiceLocator::Instance().Get<IIdleSeasonService>();
    return season && season->IsSeasonOpenAt(now);
}

bool RedDotData_LobbyIdle::IsHit()
{
    const Engine::Ref<TimeEventChannel> clock
        = _timeEventChannel ? _timeEventChannel : EventHub::Instance()->GetEvent<TimeEventChannel>();
    Engine::DateTime now;
    // TryGetNow has to come before IsSeasonOpenAt because it fills the time that call reads; an
    // invalid clock counts as closed.
    _lastSeasonOpen = clock && clock->TryGetNow(now) && IsSeasonOpenAt(now);
    // The season state is stored apart from the result. If the lit state were stored, an open
    // season with no lit child would mark the node dirty at every tick.
    return _lastSeasonOpen && CheckLinkedNotice();
}

} // namespace Morvane::Template
