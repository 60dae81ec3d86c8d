#pragma once

#include "engine/base/DateTime.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class IIdlePatrolService;
class TimeEventChannel;

/// Lit while the idle patrol is set up and at least a minute of it has built up; asked again every minute, since
/// the patrol accrues with the clock alone.
class RedDotData_IdlePatrol final : public RedDotData_Base {
public:
    FIELDS(RedDotData_IdlePatrol)

    void HandlePatrolChanged();
    void HandleMinuteChanged(const Engine::DateTime& now);

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    Engine::Ref<IIdlePatrolService> _patrolService;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
