#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

/// Lit while any child is lit; it hears nothing itself.
class RedDotData_Empty final : public RedDotData_Base {
public:
    FIELDS(RedDotData_Empty)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
};

} // namespace Morvane::Template
