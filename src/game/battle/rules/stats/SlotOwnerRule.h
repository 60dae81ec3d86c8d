#pragma once

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

/// Which slots get remote stat sources registered. `playerRef` is the simulation's one-based player reference.
class SlotOwnerRule final {
public:
    /// The frame holds a runtime record for the player and it is no bot.
    static bool IsHumanOwnedSlot(const Lockstep::Frame& frame, int playerRef);
    /// Every slot of a PvP match; otherwise the human-owned ones.
    static bool IsRegistrarOwnedSlot(const Lockstep::Frame& frame, int playerRef);
};

} // namespace Morvane::Template
