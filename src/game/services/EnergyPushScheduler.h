#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class IEnergyService;
class INotificationService;
class TimeEventChannel;
class UserCurrencyModel;

/// Keeps one local notification, "Push_0004", reserved for the moment energy will be full, and cancels it once
/// energy is full. A lobby scene component.
class EnergyPushScheduler final : public Engine::Component {
    FIELDS(EnergyPushScheduler)

public:
    static constexpr double RescheduleThresholdSeconds = 10;

    Engine::Task<> Initialize(Engine::Ref<IEnergyService> energyService);
    void RefreshReservation();
    void HandleCurrencyChanged(const int& index, const int64_t& amount);
    void HandleMaxEnergyChanged() { RefreshReservation(); }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<IEnergyService> _energyService;
    Engine::Ref<INotificationService> _notificationService;
    Engine::Ref<UserCurrencyModel> _userCurrencyModel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    int _energyCurrencyIndex = 0;
    bool _isInitialized = false;
    Engine::DateTime _lastScheduledFireTime;
};

} // namespace Morvane::Template
