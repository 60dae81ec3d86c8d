/*
 * Decides which profile answers for a player slot: the local one, an override standing in for it,
 * or a remote one held by slot index. The registry owns the profiles and hands out references,
 * empty when no profile answers. An override leaves the normal local profile in place, ready to
 * answer again once it is cleared.
 */
#include "game/battle/rules/stats/SlotBonusProfileRegistry.h"

#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/SlotBonusProfile.h"

#include <stdexcept>

namespace Morvane::Template {

SlotBonusProfileRegistry::SlotBonusProfileRegistry(Engine::Owned<SlotBonusProfile> localProfile)
    : _localProfile(std::move(localProfile))
{
}

SlotBonusProfileRegistry::~SlotBonusProfileRegistry() = default;

bool SlotBonusProfileRegistry::IsLocalSlot(int playerIndex)
{
    if (playerIndex < 0)
        return true;
    // The resolver's value is one above the slot index, so value 3 means slot 2. Until it is
    // resolved, no slot from 0 up counts as local.
    return LocalPlayerSlotResolver::IsResolved() && LocalPlayerSlotResolver::UserPlayerIndex().Value == playerIndex + 1;
}

Engine::Ref<SlotBonusProfile> SlotBonusProfileRegistry::TryResolve(EStatType type, int playerIndex) const
{
    if (type == EStatType::None)
        return {};
    // Checked first, so a remote profile stored under the local slot is not used here.
    if (IsLocalSlot(playerIndex))
        return LocalProfile();
    return Remote(playerIndex);
}

Engine::Ref<SlotBonusProfile> SlotBonusProfileRegistry::LocalProfile() const
{
    if (_localOverride)
        return Engine::Ref<SlotBonusProfile>(_localOverride);
    return Engine::Ref<SlotBonusProfile>(_localProfile);
}

void SlotBonusProfileRegistry::SetLocalOverride(Engine::Owned<SlotBonusProfile> profile)
{
    // Thrown before the assignment, so an earlier override survives.
    if (!profile)
        throw std::invalid_argument("profile");
    _localOverride = std::move(profile);
}

bool SlotBonusProfileRegistry::ClearLocalOverride()
{
    if (!_localOverride)
        return false;
    _localOverride = {};
    return true;
}

void SlotBonusProfileRegistry::SetRemote(int slot, Engine::Owned<SlotBonusProfile> profile)
{
    // The profile was passed by value, so one given for an out-of-range slot is released on
    // return.
    if (slot < 0 || slot >= REMOTE_SLOT_COUNT)
        return;
    _remote[size_t(slot)] = std::move(profile);
}

void SlotBonusProfileRegistry::ClearRemote(int slot)
{
    if (slot >= 0 && slot < REMOTE_SLOT_COUNT)
        _remote[size_t(slot)] = {};
}

void SlotBonusProfileRegistry::ClearAllRemote()
{
    for (auto& profile : _remote)
        profile = {};
}

Engine::Ref<SlotBonusProfile> SlotBonusProfileRegistry::Remote(int slot) const
{
    if (slot < 0 || slot >= REMOTE_SLOT_COUNT || !_remote[size_t(slot)])
        return {};
    return Engine::Ref<SlotBonusProfile>(_remote[size_t(slot)]);
}

} // namespace Morvane::Template
