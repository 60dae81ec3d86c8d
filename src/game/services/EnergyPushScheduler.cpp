/*
 * Turns the time left until energy is full into one reserved local notification. `Initialize`
 * gathers the services, subscribes to currency and maximum changes and makes the first
 * reservation; after that both events lead to `RefreshReservation`. The last booked time is
 * remembered, so small shifts do not cause a new booking. A default time there means that nothing
 * is booked.
 */
#include "game/services/EnergyPushScheduler.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IEnergyService.h"
#include "game/services/notifications/LocalPushNotificationManager.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(EnergyPushScheduler);

Engine::Task<> EnergyPushScheduler::Initialize(Engine::Ref<IEnergyService> energyService)
{
    _energyService = std::move(energyService);
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _notificationService = global.Get<INotificationService>();
    if (const auto userData = global.Get<UserDataManager>())
        _userCurrencyModel = userData->UserCurrencyModel();
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>())
        if (const auto currencies = specs->Manager()->GetSpecData<SpecData_CurrencyDef>())
            _energyCurrencyIndex = currencies->ConvertType(ECurrencyType::Energy);
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Subscribe(this, &EnergyPushScheduler::HandleCurrencyChanged);
    if (_energyService)
        _energyService->OnMaxEnergyChanged().Subscribe(this, &EnergyPushScheduler::HandleMaxEnergyChanged);
    _isInitialized = true;
    // Called directly because no event may come for the energy the player already has.
    RefreshReservation();
    co_return;
}

void EnergyPushScheduler::OnDestroy()
{
    // The component can be destroyed without `Initialize` having run, and then there is nothing to
    // unsubscribe.
    if (!_isInitialized)
        return;
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Unsubscribe(this, &EnergyPushScheduler::HandleCurrencyChanged);
    if (_energyService)
        _energyService->OnMaxEnergyChanged().Unsubscribe(this, &EnergyPushScheduler::HandleMaxEnergyChanged);
}

void EnergyPushScheduler::HandleCurrencyChanged(const int& index, const int64_t&)
{
    // Other currencies do not affect the recharge time.
    if (index == _energyCurrencyIndex)
        RefreshReservation();
}

void EnergyPushScheduler::RefreshReservation()
{
    if (!_energyService || !_notificationService)
        return;
    const int64_t seconds = _energyService->GetTimeToFullRechargeSeconds();
    if (seconds < 1) {
        // Cancels only a booking this component remembers, and clears the time first, so repeated
        // calls at full energy send no further cancel.
        if (_lastScheduledFireTime != Engine::DateTime()) {
            _lastScheduledFireTime = Engine::DateTime();
            _notificationService->CancelReservedNotification(PushNotificationIds::EnergyFull);
        }
        return;
    }
    // The device clock stands in when there is no time channel.
    const Engine::DateTime now = _timeEventChannel ? _timeEventChannel->GetNow() : Engine::DateTime::DeviceUtcNow();
    const Engine::DateTime fire = now.AddSeconds(static_cast<double>(seconds));
    // The difference is in ticks and is divided down to seconds; `abs` treats earlier and later
    // times alike.
    const double apart = std::abs(static_cast<double>((fire - _lastScheduledFireTime).count()))
        / static_cast<double>(Engine::DateTime::TicksPerSecond);
    // The remaining time is in whole seconds, so the computed moment can wobble between calls. A
    // shift of 6 seconds keeps the booking, while one of 300 replaces it.
    if (apart < RescheduleThresholdSeconds)
        return;
    _lastScheduledFireTime = fire;
    // The delay from now is passed, not the moment itself.
    _notificationService->ScheduleReservedNotification(
        PushNotificationIds::EnergyFull, Engine::Ticks(seconds * Engine::DateTime::TicksPerSecond));
}

} // namespace Morvane::Template
