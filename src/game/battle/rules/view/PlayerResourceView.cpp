/*
 * Feeds the player model from two sources: change events for one slot, and a single copy from the
 * frame for amounts set before the subscriptions existed. Initialize subscribes and tries the copy
 * at once; if the simulation is not ready, OnUpdate keeps trying until it succeeds or the time
 * runs out. The events go on updating the model in either case.
 */
#include "game/battle/rules/view/PlayerResourceView.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/player/models/UserInGameModel.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PlayerResourceView);

namespace {

/// The whole part of a fixed-point amount, rounded toward minus infinity.
int64_t WholePart(Fixed value)
{
    return value.Raw >> Fixed::FractionBits;
}

} // namespace

void PlayerResourceView::Initialize(Engine::Ref<UserInGameModel> model, int32_t globalSlotIndex)
{
    _userInGameModel = std::move(model);
    _globalSlotIndex = globalSlotIndex;
    // Old subscriptions go first, so a second Initialize does not leave two handlers reporting
    // each gain twice.
    _subscriptions.clear();
    const Engine::Ref<PlayerResourceView> self(this);
    auto& events = QuantumViewFrame::Events();
    _subscriptions.push_back(events.Subscribe<EventPlayerCoinChanged>([self](const EventPlayerCoinChanged& e) {
        if (!self || e.SlotIndex != self->_globalSlotIndex || !self->_userInGameModel)
            return;
        // The new total is set before the gain is announced, so whoever reacts to the gain already
        // reads the updated amount. The two handlers below keep the same order.
        self->_userInGameModel->SetCoin(e.NewCoin);
        self->_userInGameModel->NotifyCoinGained(e.Gained, static_cast<ECoinGainSource>(e.Source));
    }));
    _subscriptions.push_back(
        events.Subscribe<EventPlayerMagicStoneChanged>([self](const EventPlayerMagicStoneChanged& e) {
            if (!self || e.SlotIndex != self->_globalSlotIndex || !self->_userInGameModel)
                return;
            self->_userInGameModel->SetMagicStone(e.NewMagicStone);
            self->_userInGameModel->NotifyMagicStoneGained(e.Gained);
        }));
    _subscriptions.push_back(
        events.Subscribe<EventPlayerPvpBattlePointChanged>([self](const EventPlayerPvpBattlePointChanged& e) {
            if (!self || e.SlotIndex != self->_globalSlotIndex || !self->_userInGameModel)
                return;
            self->_userInGameModel->SetPvpBattlePoint(e.NewPvpBattlePoint);
            self->_userInGameModel->NotifyPvpBattlePointGained(e.Gained);
        }));
    TrySyncFromFrame();
}

void PlayerResourceView::TrySyncFromFrame()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    // Returning here leaves _initialSyncDone false, which is what keeps the polling alive. Copying
    // earlier would put amounts into the model that the simulation has not set up yet.
    if (!frame || !_userInGameModel || frame->Globals<MatchGlobals>().IsResourceInitialized == 0)
        return;
    _userInGameModel->SetCoin(WholePart(PlayerResourceMutation::ReadCoin(*frame, _globalSlotIndex)));
    _userInGameModel->SetMagicStone(WholePart(PlayerResourceMutation::ReadMagicStone(*frame, _globalSlotIndex)));
    _userInGameModel->SetPvpBattlePoint(
        WholePart(PlayerResourceMutation::ReadPvpBattlePoint(*frame, _globalSlotIndex)));
    _initialSyncDone = true;
}

void PlayerResourceView::OnUpdate()
{
    if (_initialSyncDone)
        return;
    const float delta = Engine::Time::DeltaTime();
    _pollingElapsed += delta;
    // Giving up also sets the flag, so IsInitialSyncDone means that polling has ended, not that a
    // copy was made.
    if (_pollingElapsed > POLLING_TIMEOUT) {
        _initialSyncDone = true;
        return;
    }
    _pollingTimer += delta;
    if (_pollingTimer >= POLLING_INTERVAL) {
        // Restarts from zero and drops the overshoot: with frames of 0.04 s the timer reaches 0.12
        // on the third frame, so a try comes every 0.12 s.
        _pollingTimer = 0;
        TrySyncFromFrame();
    }
}

void PlayerResourceView::OnDestroy()
{
    _subscriptions.clear();
}

} // namespace Morvane::Template
