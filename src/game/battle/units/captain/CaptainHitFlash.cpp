/*
 * Watches one lane's life events and triggers the flasher when life plus shield drops. The
 * component listens only while enabled and initialized, whichever comes last, and takes a baseline
 * from the current frame so that the first loss can be recognised.
 */
#include "game/battle/units/captain/CaptainHitFlash.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/units/captain/CaptainHitFlasher.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainHitFlash);

void CaptainHitFlash::Initialize(int32_t playerIndex)
{
    _playerIndex = playerIndex;
    _initialized = true;
    if (IsActiveAndEnabled()) {
        Subscribe();
        Seed();
    }
}

void CaptainHitFlash::OnEnable()
{
    if (!_initialized)
        return;
    Subscribe();
    Seed();
}

void CaptainHitFlash::OnDisable()
{
    if (_subscription)
        _subscription->Dispose();
    _subscription.reset();
    // The total may change while nobody listens, so the old baseline is dropped rather than
    // compared with a later one.
    _lastTotal = -1;
}

void CaptainHitFlash::Subscribe()
{
    if (_subscription)
        return;
    _subscription = QuantumViewFrame::Events().Subscribe<EventPvpLaneLifeChangedEvent>(
        [this](const EventPvpLaneLifeChangedEvent& event) { HandleLaneLifeChanged(event); });
}

// Leaves the baseline unknown when the index is outside the lanes or no game is running; the first
// event then sets it without a flash.
void CaptainHitFlash::Seed()
{
    if (_playerIndex < 0 || _playerIndex >= LANE_COUNT || !QuantumViewFrame::RunningGame())
        return;
    if (const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted()) {
        const MatchGlobals& globals = Globals(*frame);
        _lastTotal = globals.PvpLaneLife[size_t(_playerIndex)] + globals.PvpLaneShield[size_t(_playerIndex)];
    }
}

void CaptainHitFlash::HandleLaneLifeChanged(const EventPvpLaneLifeChangedEvent& event)
{
    if (event.Lane != _playerIndex)
        return;
    const int32_t total = event.CurrentLife + event.Shield;
    const int32_t previous = _lastTotal;
    // Stored before the early return so that gains raise the baseline too. From 3 life and 1
    // shield, losing the shield gives 3 against 4 and flashes; regaining it does not.
    _lastTotal = total;
    if (previous < 0 || total >= previous)
        return;
    if (!_flasher)
        _flasher = GetNode().GetComponentInChildren<CaptainHitFlasher>(true);
    if (_flasher)
        _flasher->Flash();
}

} // namespace Morvane::Template
