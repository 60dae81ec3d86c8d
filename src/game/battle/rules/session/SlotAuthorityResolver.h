#pragma once

#include <cstdint>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

/// Which one client acts for a slot: only it rolls random outcomes, fires a captain's spells and applies hits and
/// debuffs for that slot; the other clients mirror. Asked before every such action.
class SlotAuthorityResolver final {
public:
    static constexpr uint8_t ControlModeHuman = 0;

    /// `slotIndex` is the zero-based global slot that owns the unit or action; `localSlotOverride` the caller's own
    /// global slot, or -1 for this device's resolved slot. Always true in a local session.
    static bool HasAuthority(int32_t slotIndex, int32_t localSlotOverride = -1);
    /// Whether another client plays this device's own slot while it is not under human control: in PvP every
    /// client but the master; in co-op when another slot with a player is under human control.
    static bool HasOtherDelegate(const Lockstep::Frame& frame, int32_t localSlot);
};

} // namespace Morvane::Template
