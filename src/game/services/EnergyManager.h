#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/IEnergyService.h"
#include "game/tables/SpecRow.h"

#include <climits>
#include <memory>

namespace Morvane::Template {

class IEnergyMultiplierService;
class SpecData_CurrencyDef;
class SpecData_EnergyDef;
class StatCalculator;
class TimeEventChannel;
class UserDataManager;
struct EnergyDefData;

/// The lobby's energy: held in the currency model under the energy index, recharged one point per
/// `RechargeSecond` up to the maximum from a stored start time, so time in battle or away is caught up. The start
/// time is set exactly while energy is below the maximum. A lobby scene component; nothing ticks outside the lobby.
class EnergyManager final : public Engine::Component, public IEnergyService {
    FIELDS(EnergyManager)

public:
    static constexpr const char* LogTag = "Energy";

    Engine::Event<>& OnMaxEnergyChanged() override { return _onMaxEnergyChanged; }
    Engine::Task<> Initialize() override;
    void UpdateEnergy() override;
    bool UseEnergy(int cost) override;
    void AddEnergy(int amount) override;
    int GetCurrentEnergy() const override;
    int GetMaxEnergy() override;
    int64_t GetRemainingRechargeTime() const override;
    int64_t GetTimeToFullRechargeSeconds() override;
    bool IsEnergyFull() override { return GetCurrentEnergy() >= GetMaxEnergy(); }
    bool CanUseEnergy(int cost) const override { return GetCurrentEnergy() >= cost; }
    /// The stat calculator whose bonuses raise the maximum; may be absent.
    const Engine::Ref<StatCalculator>& GetStatCalculator() const { return _statCalculator; }

    void HandleSecondChanged(const Engine::DateTime& now);
    void HandleCurrencyChanged(const int& index, const int64_t& amount);
    void HandleMultiplierChanged(const int& multiplier);
    void HandleMaxEnergyMayHaveChanged();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetEnergy(int64_t value, std::string_view sourceLabel);
    Engine::DateTime Now() const;
    Engine::DateTime StartTime() const;
    bool IsRecharging() const;
    void SetStartTime(const Engine::DateTime& start);
    void ClearStartTime();
    /// Whole seconds since the start time, truncated toward zero.
    int64_t ElapsedSeconds() const;
    int RechargeSecond() const;
    int ComputeMaxEnergy() const;

    Engine::Event<> _onMaxEnergyChanged;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_EnergyDef> _specEnergyDef;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrencyDef;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    SpecRow<EnergyDefData> _energyDefData;
    Engine::Ref<IEnergyMultiplierService> _energyMultiplierService;
    int _energyCurrencyIndex = 0;
    int _lastNotifiedMaxEnergy = 0;
    int _lastLoggedMaxEnergy = INT_MIN;
};

} // namespace Morvane::Template
