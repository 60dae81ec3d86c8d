#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class INewbieSevenMissionService;

/// Lit while the newcomer event runs and a mission of its day `_day` can be cleared.
class RedDotData_NewbiSevenDay final : public RedDotData_Base {
public:
    FIELDS(RedDotData_NewbiSevenDay, _day)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleChanged() { SetDirtyAndNotify(); }

    int _day = 1;
    Engine::Ref<INewbieSevenMissionService> _newbieService;
};

} // namespace Morvane::Template
