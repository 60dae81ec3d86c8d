/*
 * Compares the local player's spell counts in the simulation with the draws held by the in-battle
 * model, and adds or removes draws until both agree. Slot mode changes, summons made while the
 * slot is not human and explicit requests all end in SyncFromSimulation, which does the whole
 * comparison. Two flags remember a reconcile that is still owed: one after the own slot stopped
 * being human, the other while a spend is pending. Initialize supplies the model that the
 * comparison needs, and Dispose takes the subscriptions back.
 */
#include "game/battle/rules/session/LocalSpellInventorySync.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/player/models/UserInGameModel.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/SpellSlotComponent.h"

namespace Morvane::Template {

void LocalSpellInventorySync::Initialize(
    Engine::Ref<UserInGameModel> userInGameModel, Engine::Ref<PlayerEventChannel> playerEventChannel)
{
    // Runs before the members are replaced, because the unsubscribe in Dispose needs the model
    // that was subscribed to. A second Initialize therefore does not leave a handler on the old
    // model.
    Dispose();
    _userInGameModel = std::move(userInGameModel);
    _playerEventChannel = std::move(playerEventChannel);
    const Engine::Ref<LocalSpellInventorySync> self(this);
    auto& events = QuantumViewFrame::Events();
    _subscriptions.push_back(
        events.Subscribe<EventSlotControlModeChanged>([self](const EventSlotControlModeChanged& e) {
            if (self)
                self->HandleSlotControlModeChanged(e);
        }));
    _subscriptions.push_back(events.Subscribe<EventHeroSummonedEvent>([self](const EventHeroSummonedEvent& e) {
        if (self)
            self->HandleHeroSummoned(e);
    }));
    if (_userInGameModel)
        _userInGameModel->PendingSpend().OnPendingChanged.Subscribe(
            this, &LocalSpellInventorySync::HandlePendingChanged);
}

void LocalSpellInventorySync::Dispose()
{
    _subscriptions.clear();
    _lockedSpellSync.Dispose();
    if (_userInGameModel)
        _userInGameModel->PendingSpend().OnPendingChanged.Unsubscribe(
            this, &LocalSpellInventorySync::HandlePendingChanged);
}

void LocalSpellInventorySync::SyncFromSimulation()
{
    const PlayerNumber player = LocalPlayerSlotResolver::UserPlayerIndex();
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!player.IsValid() || !frame || !_userInGameModel)
        return;
    // Several triggers can fall into one frame; the first does the work and the others end here.
    if (frame->Number() == _lastReconciledFrame)
        return;
    // Recorded only past the guards, so a call that comes before the frame, the player or the
    // model exists uses up neither the frame nor the owed takeover reconcile.
    _lastReconciledFrame = frame->Number();
    _pendingTakeoverReconcile = false;

    _simCounts.clear();
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        if (slot.PlayerIndex == player.Value)
            _simCounts[slot.SpellIndex] = slot.Count;
    });
    // The indices are copied first because the next loop adds and removes spells while it runs,
    // which must not disturb a walk over the model's own collection.
    _modelSpellIndices.clear();
    for (const UserInGameSpellData& spell : _userInGameModel->GetAllSpells())
        _modelSpellIndices.push_back(spell._spellIndex);

    for (const int32_t index : _modelSpellIndices) {
        // A spell the simulation does not hold counts as zero and loses its draws. With 2
        // simulated and 5 drawn, 3 are removed and the adding loop does not run; with 5 simulated
        // and 2 drawn, the loop adds 3.
        const auto found = _simCounts.find(index);
        const int32_t simulated = found == _simCounts.end() ? 0 : found->second;
        const auto spell = _userInGameModel->GetSpellByIndex(index);
        const int32_t drawn = spell ? spell->_drawCount : 0;
        if (simulated < drawn)
            _userInGameModel->RemoveSpell(index, drawn - simulated);
        for (int32_t i = drawn; i < simulated; ++i)
            _userInGameModel->AddSpell(index, false);
    }
    // Covers spells the simulation has and the model did not list. The check uses the indices
    // copied earlier, so a spell handled by the loop above is not added twice.
    for (const auto& [index, count] : _simCounts) {
        if (count < 1
            || std::find(_modelSpellIndices.begin(), _modelSpellIndices.end(), index) != _modelSpellIndices.end())
            continue;
        for (int32_t i = 0; i < count; ++i)
            _userInGameModel->AddSpell(index, false);
    }
    _lockedSpellSync.SyncAll(*frame, player.Value);
    _userInGameModel->SetSpellSummonCount(PlayerResourceMutation::ReadSpellSummonCount(*frame, player.ToSlot().Value));
    // Asked for last, once counts, locks and the summon count have been updated.
    if (_playerEventChannel)
        _playerEventChannel->RequestSpellBoardRefresh();
}

void LocalSpellInventorySync::RequestReconcile()
{
    // Requests made while a spend is pending collapse into one flag, which HandlePendingChanged
    // redeems.
    if (_userInGameModel && _userInGameModel->PendingSpend().HasPending()) {
        _pendingSpendReconcile = true;
        return;
    }
    _pendingSpendReconcile = false;
    SyncFromSimulation();
}

void LocalSpellInventorySync::HandlePendingChanged(const EResourceKind&)
{
    // Acts only when a request was postponed and nothing is pending any more; a change that leaves
    // another spend open keeps the flag for the next one.
    if (!_pendingSpendReconcile || !_userInGameModel || _userInGameModel->PendingSpend().HasPending())
        return;
    _pendingSpendReconcile = false;
    SyncFromSimulation();
}

bool LocalSpellInventorySync::IsOwnSlotHuman() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    const PlayerSlot slot = LocalPlayerSlotResolver::UserGlobalSlot();
    // An unknown state counts as human, so a missing frame or unresolved slot does not make
    // HandleHeroSummoned reconcile.
    return !frame || !slot.IsValid()
        || PlayerResourceMutation::ReadSlotControlMode(*frame, slot.Value) == CONTROL_MODE_HUMAN;
}

void LocalSpellInventorySync::HandleSlotControlModeChanged(const EventSlotControlModeChanged& e)
{
    if (e.SlotIndex != LocalPlayerSlotResolver::UserGlobalSlot().Value)
        return;
    // Leaving human mode only marks the reconcile as owed; it is carried out when the slot turns
    // human again.
    if (e.NewMode != CONTROL_MODE_HUMAN) {
        _pendingTakeoverReconcile = true;
        return;
    }
    // The bot may have changed the inventory while the human was away.
    if (_pendingTakeoverReconcile)
        SyncFromSimulation();
}

void LocalSpellInventorySync::HandleHeroSummoned(const EventHeroSummonedEvent& e)
{
    if (e.PlayerIndex == LocalPlayerSlotResolver::UserPlayerIndex().Value && !IsOwnSlotHuman())
        SyncFromSimulation();
}

} // namespace Morvane::Template
