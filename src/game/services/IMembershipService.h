#pragma once

namespace Morvane::Template {

/// The player's VIP and VVIP memberships.
class IMembershipService {
public:
    virtual bool IsVipActive() const = 0;
    virtual bool IsVvipActive() const = 0;

protected:
    ~IMembershipService() = default;
};

} // namespace Morvane::Template
