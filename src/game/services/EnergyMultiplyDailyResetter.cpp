/*
 * Passes the clock to the energy model, which decides itself whether a new day calls for a reset.
 * The owner can ask at once through `CheckNow` or let the time channel's events do it between
 * `RegisterEvent` and `UnRegisterEvent`.
 */
#include "game/services/EnergyMultiplyDailyResetter.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/player/models/UserEnergyModel.h"

#include <stdexcept>

namespace Morvane::Template {

EnergyMultiplyDailyResetter::EnergyMultiplyDailyResetter(
    Engine::Ref<UserEnergyModel> userEnergyModel, Engine::Ref<TimeEventChannel> timeEventChannel)
    : _userEnergyModel(std::move(userEnergyModel))
    , _timeEventChannel(std::move(timeEventChannel))
{
    // The members are tested because the parameters have already been moved from.
    if (!_userEnergyModel)
        throw std::invalid_argument("userEnergyModel");
    if (!_timeEventChannel)
        throw std::invalid_argument("timeEventChannel");
}

void EnergyMultiplyDailyResetter::CheckNow()
{
    Engine::DateTime now;
    // Without a valid time nothing is reset, so a failed read cannot pass for a new date.
    if (_timeEventChannel->TryGetNow(now))
        _userEnergyModel->PerformDailyResetIfNeeded(now);
}

void EnergyMultiplyDailyResetter::RegisterEvent()
{
    _timeEventChannel->OnDateChanged.Subscribe(this, &EnergyMultiplyDailyResetter::HandleTick);
    // The same handler serves both events, so one date change can reach the model more than once.
    _timeEventChannel->OnSecondChanged.Subscribe(this, &EnergyMultiplyDailyResetter::HandleTick);
}

void EnergyMultiplyDailyResetter::UnRegisterEvent()
{
    _timeEventChannel->OnDateChanged.Unsubscribe(this, &EnergyMultiplyDailyResetter::HandleTick);
    _timeEventChannel->OnSecondChanged.Unsubscribe(this, &EnergyMultiplyDailyResetter::HandleTick);
}

void EnergyMultiplyDailyResetter::HandleTick(const Engine::DateTime& now)
{
    _userEnergyModel->PerformDailyResetIfNeeded(now);
}

} // namespace Morvane::Template
