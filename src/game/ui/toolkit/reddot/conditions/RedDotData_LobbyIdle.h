#pragma once

#include "engine/base/DateTime.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class IIdleSeasonService;
class TimeEventChannel;

/// The lobby's idle entry: lit while an idle season is open and one of its child nodes is lit. It goes out at the
/// minute the season closes, without any model event.
class RedDotData_LobbyIdle final : public RedDotData_Base {
public:
    FIELDS(RedDotData_LobbyIdle)

    void HandleOpenScheduleChanged();
    void HandleMinuteChanged(const Engine::DateTime& now);

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    bool IsSeasonOpenAt(const Engine::DateTime& now) const;

    Engine::Ref<IIdleSeasonService> _seasonService;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _lastSeasonOpen = false;
};

} // namespace Morvane::Template
