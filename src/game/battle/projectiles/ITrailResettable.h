#pragma once

namespace Morvane::Template {

/// A projectile's trail, cleared between flights so that a pooled object never draws a streak from its last place.
class ITrailResettable {
public:
    virtual void ActivateAndReset() = 0;
    virtual void DeactivateAndReset() = 0;

protected:
    ~ITrailResettable() = default;
};

} // namespace Morvane::Template
