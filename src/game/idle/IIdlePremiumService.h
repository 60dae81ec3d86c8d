#pragma once

#include "engine/base/Event.h"

namespace Morvane::Template {

/// Whether the idle premium is active this season, and its three bonuses (neutral values while it is not).
class IIdlePremiumService {
public:
    /// The purchase model's event: raised with the product of every recorded store purchase.
    virtual Engine::Event<int>& OnPurchaseChanged() = 0;
    virtual bool IsActive() const = 0;
    virtual int IdleSpeedRate() const = 0;
    virtual int QuickPatrolAddCount() const = 0;
    virtual int PatrolAddMinutes() const = 0;

protected:
    ~IIdlePremiumService() = default;
};

} // namespace Morvane::Template
