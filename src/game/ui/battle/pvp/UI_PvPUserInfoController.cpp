/*
 * Feeds one lane's card from the verified frame and from simulation events. Setup binds the card
 * to a lane and subscribes, HandleViewInitialized fills in the starting values once it is known
 * which lane is the local one, and life events keep them current. On the local lane, shield
 * triggers queue the spells a shield came from, and the next rise of the shield takes one from
 * that queue and counts up as its trails arrive.
 */
#include "game/ui/battle/pvp/UI_PvPUserInfoController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/ui/battle/communication/UI_ProfileBubbleController.h"
#include "game/ui/battle/pvp/UI_PvPUserInfoView.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {
REGISTER_COMPONENT(UI_PvPUserInfoController);

void UI_PvPUserInfoController::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _vibeEventChannel = hub->GetEvent<VibeEventChannel>();
        _trailEventChannel = hub->GetEvent<TrailEffectEventChannel>();
    }
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
}

void UI_PvPUserInfoController::Setup(int lane, const std::string& profileSprite, const std::string& nickname)
{
    // Setup may run again for another lane; the old subscriptions go first so that no event is
    // handled twice.
    if (_isSetup)
        Unsubscribe();
    _lane = lane;
    if (_profileBubble)
        _profileBubble->SetLane(lane);
    if (_view) {
        _view->SetProfile(profileSprite);
        _view->SetNickname(nickname);
        _view->SetShieldActive(false);
        _view->SetEmptyHeartActive(false);
    }
    ResetState();
    const Engine::Ref<UI_PvPUserInfoController> self(this);
    auto& events = QuantumViewFrame::Events();
    _subscriptions.push_back(events.Subscribe<EventPvpLaneLifeChangedEvent>([self](const EventPvpLaneLifeChangedEvent& e) {
        if (self)
            self->HandleLifeChanged(e);
    }));
    _subscriptions.push_back(events.Subscribe<EventPvpLaneDeadEvent>([self](const EventPvpLaneDeadEvent& e) {
        if (self && e.Lane == self->_lane && self->_view)
            self->_view->SetDead();
    }));
    if (_trailEventChannel)
        _trailEventChannel->OnShieldTriggered.Subscribe(this, &UI_PvPUserInfoController::HandleShieldTriggered);
    ViewPositionHelper::OnInitialized.Subscribe(this, &UI_PvPUserInfoController::HandleViewInitialized);
    // The positions may be ready before this card subscribes, so the handler is then called
    // directly instead of waiting for the event.
    if (ViewPositionHelper::IsInitialized())
        HandleViewInitialized();
    _isSetup = true;
}

void UI_PvPUserInfoController::OnDisable()
{
    Unsubscribe();
    _isSetup = false;
    ResetState();
}

void UI_PvPUserInfoController::Unsubscribe()
{
    _subscriptions.clear();
    if (_trailEventChannel)
        _trailEventChannel->OnShieldTriggered.Unsubscribe(this, &UI_PvPUserInfoController::HandleShieldTriggered);
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &UI_PvPUserInfoController::HandleViewInitialized);
}

void UI_PvPUserInfoController::ResetState()
{
    _isMine = false;
    // INT_MIN stands for no life known yet, and keeps the first life event from being taken for a
    // loss.
    _myLastLife = INT_MIN;
    _pendingShieldSources.clear();
    _displayedShield = _targetShield = _currentLife = _maxLife = 0;
}

void UI_PvPUserInfoController::HandleViewInitialized()
{
    _isMine = _lane == ViewPositionHelper::MyLane();
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // Without a frame nothing is seeded here; the first life event then sets the last life without
    // a shake.
    if (!frame || _lane < 0 || _lane > 3 || !_view)
        return;
    const MatchGlobals& globals = Globals(*frame);
    const auto lane = size_t(_lane);
    const bool dead = globals.PvpLaneDead[lane] != 0;
    if (dead)
        _view->SetDead();
    else
        _view->SetHp(globals.PvpLaneLife[lane], 0, globals.PvpLaneShield[lane]);
    // Only the local lane shakes and plays trails, so the values behind those effects are kept for
    // it alone.
    if (!_isMine)
        return;
    _myLastLife = dead ? INT_MIN : globals.PvpLaneLife[lane];
    _displayedShield = _targetShield = dead ? 0 : globals.PvpLaneShield[lane];
    _currentLife = globals.PvpLaneLife[lane];
    _maxLife = globals.PvpLaneMaxLife[lane];
}

void UI_PvPUserInfoController::HandleLifeChanged(const EventPvpLaneLifeChangedEvent& e)
{
    if (e.Lane != _lane || !_view)
        return;
    if (_isMine) {
        // Only a real drop shakes, such as 5 to 4; a change of the shield alone leaves the life
        // equal and does not.
        if (_myLastLife != INT_MIN && e.CurrentLife < _myLastLife && _vibeEventChannel)
            _vibeEventChannel->ImpactShake();
        _myLastLife = e.CurrentLife;
        // True means the trails now drive the shield count, so the full value must not be drawn
        // here at once.
        if (TryStartShieldTrail(e.CurrentLife, e.MaxLife, e.Shield))
            return;
    }
    _view->SetHp(e.CurrentLife, 0, e.Shield);
}

// Needs a valid _view, which HandleLifeChanged has checked. It returns false, with the shield
// taken over at once, when the shield did not rise, no source spell is queued or the start
// position cannot be found.
bool UI_PvPUserInfoController::TryStartShieldTrail(int currentLife, int maxLife, int shield)
{
    _currentLife = currentLife;
    _maxLife = maxLife;
    _targetShield = shield;
    // Measured against the shield on display, not the last target: with 1 shown and an event
    // bringing 3, two points are rising.
    const int rising = shield - _displayedShield;
    glm::vec2 start;
    if (rising <= 0 || _pendingShieldSources.empty() || !_trailEventChannel
        || !_trailEventChannel->TryGetSlotScreenPosition(_pendingShieldSources.front(), start)) {
        _displayedShield = shield;
        return false;
    }
    _pendingShieldSources.pop_front();
    // The new life shows at once, but the shield keeps its old count until the trails land.
    _view->SetHp(currentLife, 0, _displayedShield);
    const glm::vec2 end = _view->GetShieldScreenPosition();
    // One trail flies for each point, and each arrival adds one, so 1 goes to 2 and then to 3.
    for (int k = 0; k < rising; ++k)
        _trailEventChannel->RequestShieldTrail(
            start, end, Callback<void()>(this, &UI_PvPUserInfoController::HandleShieldTrailArrived));
    return true;
}

void UI_PvPUserInfoController::HandleShieldTrailArrived()
{
    // The cap covers a shield that fell while trails were in flight: if 3 was the target and an
    // event sets 0, the display drops to 0 and late arrivals leave it there.
    _displayedShield = std::min(_displayedShield + 1, _targetShield);
    if (_view)
        _view->SetHp(_currentLife, 0, _displayedShield);
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Spell_Water_02_Heart, true, false, false, 1, 1, 0, true).Forget();
}

void UI_PvPUserInfoController::HandleShieldTriggered(const int32_t& spellIndex)
{
    if (!_isMine)
        return;
    // The queue holds at most MAX_PENDING_SHIELD sources; when full, the oldest makes room, since
    // triggers without a matching rise would otherwise pile up.
    if (_pendingShieldSources.size() >= MAX_PENDING_SHIELD)
        _pendingShieldSources.pop_front();
    _pendingShieldSources.push_back(spellIndex);
}

} // namespace Morvane::Template
