#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"

namespace Morvane::Template {

enum class EMembershipType : int32_t;

/// The player's VIP and VVIP memberships: whether each is active and until when.
class IMembershipService {
public:
    /// Raised when the account's membership data changed.
    virtual Engine::Event<>& OnMembershipChanged() = 0;
    virtual bool IsVipActive() const = 0;
    virtual bool IsVvipActive() const = 0;
    virtual bool IsMembershipActive(EMembershipType type) const = 0;
    /// The smallest date when the membership was never held.
    virtual Engine::DateTime GetMembershipEndDate(EMembershipType type) const = 0;

protected:
    ~IMembershipService() = default;
};

} // namespace Morvane::Template
