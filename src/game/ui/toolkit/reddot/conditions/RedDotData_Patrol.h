#pragma once

#include "engine/base/DateTime.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserPatrolModel;

/// The lobby's patrol: lit once `_maxPatrolHours` have passed since its reward was last taken. Asked again only on a
/// model event, a re-check or a badge that initialises: the hours passing alone light nothing.
class RedDotData_Patrol final : public RedDotData_Base {
public:
    FIELDS(RedDotData_Patrol, _maxPatrolHours)

    void HandlePatrolRewardTimeChanged(const Engine::DateTime& time);

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    int _maxPatrolHours = 8;
    Engine::Ref<UserPatrolModel> _userPatrolModel;
};

} // namespace Morvane::Template
