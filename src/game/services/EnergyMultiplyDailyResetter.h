#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace Morvane::Template {

class TimeEventChannel;
class UserEnergyModel;

/// Resets the energy model's daily counts (multiplied entries, the multiplier ad) when the UTC date changes.
class EnergyMultiplyDailyResetter final : public Engine::Object {
public:
    /// Throws std::invalid_argument naming "userEnergyModel" or "timeEventChannel" when one is missing.
    EnergyMultiplyDailyResetter(
        Engine::Ref<UserEnergyModel> userEnergyModel, Engine::Ref<TimeEventChannel> timeEventChannel);

    /// Resets now when the server clock is valid and the date has changed since the last reset.
    void CheckNow();
    void RegisterEvent();
    void UnRegisterEvent();

    void HandleTick(const Engine::DateTime& now);

private:
    Engine::Ref<UserEnergyModel> _userEnergyModel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
