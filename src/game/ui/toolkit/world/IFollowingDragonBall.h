#pragma once

#include "game/ui/toolkit/world/IFollowingUI.h"

namespace Morvane::Template {

/// The collected count over a unit, or the mark of its transformation.
class IFollowingDragonBall : public virtual IFollowingUI {
public:
    virtual void SetCount(int current, int required) = 0;
    virtual void SetTransformed(bool transformed) = 0;

protected:
    ~IFollowingDragonBall() = default;
};

} // namespace Morvane::Template
