#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class ITripleSevenEventService;

/// Lit while the triple-seven ladder has a reached step not yet claimed.
class RedDotData_TripleSeven final : public RedDotData_Base {
public:
    FIELDS(RedDotData_TripleSeven)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleChanged() { SetDirtyAndNotify(); }

    Engine::Ref<ITripleSevenEventService> _tripleSevenService;
};

} // namespace Morvane::Template
