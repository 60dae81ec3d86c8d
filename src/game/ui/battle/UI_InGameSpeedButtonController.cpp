/*
 * Runs the battle speed button as a round trip. A tap is checked, then sent to the simulation as a
 * command, and nothing on the button changes yet. The new speed comes back through the time scale
 * channel, and that answer updates the display, shows a toast and starts the cooldown, which
 * OnUpdate counts down. A separate sync event sets the speed without toast or cooldown.
 */
#include "game/ui/battle/UI_InGameSpeedButtonController.h"

#include "engine/base/Rounding.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInfoModel.h"
#include "game/services/IMembershipService.h"
#include "game/ui/battle/UI_InGameSpeedButtonView.h"
#include "simulation/commands/GameSpeedCommand.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameSpeedButtonController);

void UI_InGameSpeedButtonController::OnCreate()
{
    _timeScaleEventChannel = EventHub::Instance()->GetEvent<TimeScaleEventChannel>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _membershipService = GlobalServiceLocator::Instance().Get<IMembershipService>();
    // The model is taken once here, so the ticket check in the click handler reads this same model
    // for the component's whole life.
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _userInfoModel = data->UserInfoModel();
}

void UI_InGameSpeedButtonController::OnEnable()
{
    if (_view && _view->SpeedButton())
        _view->SpeedButton()->Clicked().Subscribe(this, &UI_InGameSpeedButtonController::HandleSpeedButtonClick);
    if (_timeScaleEventChannel) {
        _timeScaleEventChannel->OnSetGameSpeed.Subscribe(this, &UI_InGameSpeedButtonController::HandleGameSpeedChanged);
        _timeScaleEventChannel->OnGameSpeedSynced.Subscribe(
            this, &UI_InGameSpeedButtonController::HandleGameSpeedSynced);
    }
    // Changes reported while the component was disabled were not heard, so the speed is read
    // afresh.
    SyncSpeedFromSimulation();
}

void UI_InGameSpeedButtonController::OnDisable()
{
    if (_view && _view->SpeedButton())
        _view->SpeedButton()->Clicked().Unsubscribe(this, &UI_InGameSpeedButtonController::HandleSpeedButtonClick);
    if (_timeScaleEventChannel) {
        _timeScaleEventChannel->OnSetGameSpeed.Unsubscribe(
            this, &UI_InGameSpeedButtonController::HandleGameSpeedChanged);
        _timeScaleEventChannel->OnGameSpeedSynced.Unsubscribe(
            this, &UI_InGameSpeedButtonController::HandleGameSpeedSynced);
    }
}

void UI_InGameSpeedButtonController::OnStart()
{
    if (!_view)
        return;
    ShowSpeed();
    _view->SetCooldownActive(false);
}

void UI_InGameSpeedButtonController::SyncSpeedFromSimulation()
{
    _currentSpeed = GameSpeedHelper::CurrentSpeed();
    // A speed of 0 is not kept as the running speed, so the button still has a real speed to show
    // during a hold.
    if (_currentSpeed > 0)
        _runningSpeed = _currentSpeed;
    ShowSpeed();
}

void UI_InGameSpeedButtonController::HandleSpeedButtonClick()
{
    const bool isVvip = _membershipService && _membershipService->IsVvipActive();
    const bool hasTicket = _userInfoModel && _userInfoModel->IsSpeedTicketMatchActive();
    // Either right is enough. This check comes before the cooldown check, so a player with neither
    // gets the toast even while the button rests.
    if (!isVvip && !hasTicket) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, VvipOnlyToastKey, {});
        return;
    }
    if (_isCooldown)
        return;
    // The display changes only when the simulation answers, so two quick taps ask for the same speed twice.
    const float target = _currentSpeed > 1 ? NormalSpeed : BoostSpeed;
    auto command = std::make_unique<GameSpeedCommand>();
    command->TargetSpeed = DeterministicFP::FromFloat(target);
    // Without a running game there is nobody to take the command, so it is dropped here and no
    // action is recorded.
    if (!QuantumViewFrame::RunningGame())
        return;
    UnitOpCommandSender::Send(std::move(command));
    // The record holds 1 for the boost or 0 for normal speed, then the speed in hundredths: 1.7 is
    // recorded as 1 and 170, 1.0 as 0 and 100. Recording is optional, and the command has already
    // been sent by then.
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto recorder = locator->Get<IBattleCommandRecorder>())
            recorder->Record(
                EBattleActionType::GameSpeed, target > 1 ? 1 : 0, Engine::RoundHalfEvenToInt(target * 100.0f));
}

void UI_InGameSpeedButtonController::HandleGameSpeedChanged(const float& speed)
{
    // A speed of 0 is the tutorial holding the battle still for a dialogue, and its return to 1 lets it go: nobody
    // switched the speed, so neither announces a change nor rests the button, and the button keeps showing the speed
    // the battle runs at.
    const bool freezeOrThaw = speed <= 0 || _currentSpeed <= 0;
    _currentSpeed = speed;
    if (speed > 0)
        _runningSpeed = speed;
    ShowSpeed();
    if (freezeOrThaw)
        return;
    StartCooldown();
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(
            EToastType::Toast_Default02, speed > 1 ? SpeedBoostToastKey : SpeedNormalToastKey, {});
}

// Takes over a speed without announcing it. It also ends a running cooldown, so the button can be
// used again at once.
void UI_InGameSpeedButtonController::HandleGameSpeedSynced(const float& speed)
{
    _currentSpeed = speed;
    if (speed > 0)
        _runningSpeed = speed;
    ShowSpeed();
    EndCooldown();
}

void UI_InGameSpeedButtonController::ShowSpeed()
{
    if (_view)
        _view->SetSpeedDisplay(_currentSpeed > 0 ? _currentSpeed : _runningSpeed);
}

// Called when the simulation reports a switch, not at the tap, so taps made before the answer are
// not held back by it.
void UI_InGameSpeedButtonController::StartCooldown()
{
    _isCooldown = true;
    _cooldownTimer = _cooldownDuration;
    if (!_view)
        return;
    _view->SetCooldownActive(true);
    // Draws the full state right away, so the overlay does not show the end of the last countdown
    // until the next update.
    _view->UpdateCooldown(1, _cooldownDuration);
}

void UI_InGameSpeedButtonController::EndCooldown()
{
    _isCooldown = false;
    _cooldownTimer = 0;
    if (_view)
        _view->SetCooldownActive(false);
}

void UI_InGameSpeedButtonController::OnUpdate()
{
    if (!_isCooldown)
        return;
    // Unscaled time keeps the rest equally long at either battle speed and lets it run on while
    // the battle is held still.
    _cooldownTimer -= Engine::Time::UnscaledDeltaTime();
    if (_cooldownTimer <= 0) {
        EndCooldown();
        return;
    }
    // With a duration of 3 seconds and 1.5 left, the fill is 0.5. A duration of 0 does not reach
    // this division, since the timer starts at 0 and the cooldown ends in the first update.
    if (_view)
        _view->UpdateCooldown(_cooldownTimer / _cooldownDuration, _cooldownTimer);
}

} // namespace Morvane::Template
