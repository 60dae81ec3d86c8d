#pragma once

#include "game/core/patterns/Callback.h"

namespace Morvane::Template {

/// Watches the player's data for one kind of moment and names the product it offers.
class IPackageConditionDetector {
public:
    virtual void StartDetection(Callback<void(int)> notify) = 0;
    virtual void StopDetection() = 0;

protected:
    ~IPackageConditionDetector() = default;
};

} // namespace Morvane::Template
