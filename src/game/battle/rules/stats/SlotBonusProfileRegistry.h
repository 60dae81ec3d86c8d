#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/tables/enums/EStatType.h"

#include <array>

namespace Morvane::Template {

class SlotBonusProfile;

/// The bonus profiles the stat calculator answers from: the local player's, one per simulation player slot for the
/// others, and the idle mode's local override.
class SlotBonusProfileRegistry final {
public:
    /// The simulation's maximum player count.
    static constexpr int REMOTE_SLOT_COUNT = 6;

    explicit SlotBonusProfileRegistry(Engine::Owned<SlotBonusProfile> localProfile);
    ~SlotBonusProfileRegistry();

    /// A negative slot, or the slot of the resolved local player.
    static bool IsLocalSlot(int playerIndex);

    /// The profile of the slot, or a false handle: `None` resolves nothing; the local slot resolves to the override
    /// or the local profile; other slots to their remote entry.
    Engine::Ref<SlotBonusProfile> TryResolve(EStatType type, int playerIndex) const;

    /// The override when set, else the local profile.
    Engine::Ref<SlotBonusProfile> LocalProfile() const;
    bool HasLocalOverride() const noexcept { return static_cast<bool>(_localOverride); }
    /// Throws std::invalid_argument naming "profile" for a null profile.
    void SetLocalOverride(Engine::Owned<SlotBonusProfile> profile);
    /// True when an override was set.
    bool ClearLocalOverride();

    /// Replaces the slot's remote entry; slots outside 0 to 5 are ignored.
    void SetRemote(int slot, Engine::Owned<SlotBonusProfile> profile);
    void ClearRemote(int slot);
    void ClearAllRemote();
    Engine::Ref<SlotBonusProfile> Remote(int slot) const;

private:
    Engine::Owned<SlotBonusProfile> _localProfile;
    std::array<Engine::Owned<SlotBonusProfile>, REMOTE_SLOT_COUNT> _remote;
    Engine::Owned<SlotBonusProfile> _localOverride;
};

} // namespace Morvane::Template
