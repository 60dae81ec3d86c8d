#pragma once

#include "game/ui/toolkit/world/IFollowingUI.h"

namespace Morvane::Template {

/// A count over a unit.
class IFollowingNineTailLiver : public virtual IFollowingUI {
public:
    virtual void SetCount(int count) = 0;

protected:
    ~IFollowingNineTailLiver() = default;
};

} // namespace Morvane::Template
