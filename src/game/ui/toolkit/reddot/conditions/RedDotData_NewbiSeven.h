#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class INewbieSevenMissionService;

/// Lit while the newcomer event runs and a tier of its point track, free or premium, can be claimed.
class RedDotData_NewbiSeven final : public RedDotData_Base {
public:
    FIELDS(RedDotData_NewbiSeven)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleChanged() { SetDirtyAndNotify(); }

    Engine::Ref<INewbieSevenMissionService> _newbieService;
};

} // namespace Morvane::Template
