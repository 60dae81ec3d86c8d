/*
 * Copies locked-copy counts from the simulation's spell slots into the local player model. A grant
 * event only says which spells to look at; the counts themselves come from the verified frame.
 * SyncAll does the same for all slots of a player in a frame that the caller supplies.
 */
#include "game/battle/rules/economy/LocalLockedSpellSync.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/player/models/UserInGameModel.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/SpellSlotComponent.h"

namespace Morvane::Template {

void LocalLockedSpellSync::Initialize(Engine::Ref<UserInGameModel> userInGameModel)
{
    // Set before subscribing, so the handler finds the model from its first event on.
    _userInGameModel = std::move(userInGameModel);
    // The sync is owned by the inventory sync, which disposes it before it goes.
    _grantedSubscription = QuantumViewFrame::Events().Subscribe<EventLockedSpellGrantedEvent>(
        [this](const EventLockedSpellGrantedEvent& e) { HandleLockedSpellGranted(e); });
}

void LocalLockedSpellSync::Dispose()
{
    _grantedSubscription.Dispose();
}

void LocalLockedSpellSync::HandleLockedSpellGranted(const EventLockedSpellGrantedEvent& e)
{
    // Player indices are one-based, so 0 or less means there is no local player to match; grants
    // to other players are ignored.
    const int local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (local <= 0 || local != e.PlayerIndex)
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return;
    Refresh(*frame, e.SpellIndex, e.PlayerIndex);
    // A grant can change the old spell's count too, so both are read again. An old index of 0 is
    // skipped by Refresh.
    Refresh(*frame, e.OldSpellIndex, e.PlayerIndex);
}

void LocalLockedSpellSync::Refresh(const Lockstep::Frame& frame, int spellIndex, int playerIndex)
{
    if (spellIndex == 0 || !_userInGameModel)
        return;
    // Stays 0 when no slot matches, which clears the model's count for a spell that no longer has
    // a slot.
    int locked = 0;
    bool found = false;
    frame.ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        // The loop has no early exit, so the flag makes the first matching slot win.
        if (!found && slot.SpellIndex == spellIndex && slot.PlayerIndex == playerIndex) {
            locked = slot.LockedCount;
            found = true;
        }
    });
    _userInGameModel->SetLockedSpellCount(spellIndex, locked);
}

void LocalLockedSpellSync::SyncAll(const Lockstep::Frame& frame, int playerIndex)
{
    if (!_userInGameModel)
        return;
    // Spells without a slot in the frame are not touched and keep the count the model already had.
    frame.ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        if (slot.PlayerIndex == playerIndex)
            _userInGameModel->SetLockedSpellCount(slot.SpellIndex, slot.LockedCount);
    });
}

} // namespace Morvane::Template
