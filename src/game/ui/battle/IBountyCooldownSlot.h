#pragma once

namespace Morvane::Template {

/// A bounty slot that shows the shared bounty cooldown.
class IBountyCooldownSlot {
public:
    /// The cooldown overlay is shown exactly while cooling, with the whole seconds left.
    virtual void SetCooldown(bool isCooling, int remainSeconds) = 0;

protected:
    ~IBountyCooldownSlot() = default;
};

} // namespace Morvane::Template
