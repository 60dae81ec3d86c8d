/*
 * Keeps the player's energy and refills it by arithmetic on a saved start time, not by a running
 * timer. The amount lives in the currency model and the start time in the energy model. The time
 * channel's second event leads to UpdateEnergy, which turns whole elapsed periods into energy,
 * while changes of the amount or the maximum start or stop the clock. OnCreate caches the energy
 * definition, OnEnable subscribes, and Initialize adds the scene's multiplier service and settles
 * what fell due earlier. Without the definition no recharge runs.
 */
#include "game/services/EnergyManager.h"

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/RLog.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserEnergyModel.h"
#include "game/services/IEnergyMultiplierService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/tables/enums/EStatType.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/reward/SpecData_EnergyDef.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(EnergyManager);

// The definition is read once here, so the tables must be loaded before this component is created.
// OnEnable depends on the result and subscribes to nothing without it.
void EnergyManager::OnCreate()
{
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _userDataManager = global.Get<UserDataManager>();
    _statCalculator = global.Get<StatCalculator>();
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>()) {
        _specEnergyDef = specs->Manager()->GetSpecData<SpecData_EnergyDef>();
        _specCurrencyDef = specs->Manager()->GetSpecData<SpecData_CurrencyDef>();
    }
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_specEnergyDef)
        _energyDefData = _specEnergyDef->Data();
    if (_specCurrencyDef)
        _energyCurrencyIndex = _specCurrencyDef->ConvertType(ECurrencyType::Energy);
    if (!_energyDefData)
        RLog::LogError("Energy_Def 스펙 테이블이 비어 있습니다 - 에너지 기능이 동작하지 않습니다. 서버 밸런스 테이블을 "
                       "확인하세요.",
            LogTag);
}

void EnergyManager::OnEnable()
{
    if (!_energyDefData)
        return;
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Subscribe(this, &EnergyManager::HandleSecondChanged);
    if (_userDataManager)
        _userDataManager->UserCurrencyModel()->OnCurrencyChanged.Subscribe(this, &EnergyManager::HandleCurrencyChanged);
    // A relic, awakening or captain skin may change the maximum.
    if (_statCalculator) {
        // Removing the handler first keeps it from being subscribed twice, which would run it
        // twice for one change.
        _statCalculator->OnLocalBonusChanged.Unsubscribe(this, &EnergyManager::HandleMaxEnergyMayHaveChanged);
        _statCalculator->OnLocalBonusChanged.Subscribe(this, &EnergyManager::HandleMaxEnergyMayHaveChanged);
    }
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Subscribe(this, &EnergyManager::HandleMultiplierChanged);
}

// Energy is not lost while disabled: the start time stays in the model, and the next UpdateEnergy
// credits the whole time since then.
void EnergyManager::OnDisable()
{
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &EnergyManager::HandleSecondChanged);
    if (_userDataManager)
        _userDataManager->UserCurrencyModel()->OnCurrencyChanged.Unsubscribe(
            this, &EnergyManager::HandleCurrencyChanged);
    if (_statCalculator)
        _statCalculator->OnLocalBonusChanged.Unsubscribe(this, &EnergyManager::HandleMaxEnergyMayHaveChanged);
    if (_energyMultiplierService)
        _energyMultiplierService->OnMultiplierChanged().Unsubscribe(this, &EnergyManager::HandleMultiplierChanged);
}

Engine::Task<> EnergyManager::Initialize()
{
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance()) {
        // A repeated call may find another service, so the handler leaves the old one before the
        // pointer is replaced.
        if (_energyMultiplierService)
            _energyMultiplierService->OnMultiplierChanged().Unsubscribe(this, &EnergyManager::HandleMultiplierChanged);
        _energyMultiplierService = locator->Get<IEnergyMultiplierService>();
        if (_energyMultiplierService && _energyDefData && IsActiveAndEnabled())
            _energyMultiplierService->OnMultiplierChanged().Subscribe(this, &EnergyManager::HandleMultiplierChanged);
    }
    if (!_energyDefData || !_userDataManager)
        co_return;
    // Zero energy with no clock running marks a player who has never had any, and earns a full
    // grant. One who spent down to zero has a running clock, so he only gets what has recharged
    // since.
    if (GetCurrentEnergy() != 0 || IsRecharging())
        UpdateEnergy();
    else
        SetEnergy(GetMaxEnergy(), "initial_grant");
    // Covers a stored amount below the maximum with no clock, as when the maximum has grown since;
    // without a start time it would not refill.
    if (GetCurrentEnergy() < GetMaxEnergy() && !IsRecharging()) {
        SetStartTime(Now());
        _userDataManager->UserEnergyModel()->Save();
    }
    // Sets the baseline, so that HandleMaxEnergyMayHaveChanged raises its event only for a maximum
    // that differs from this one.
    _lastNotifiedMaxEnergy = GetMaxEnergy();
}

Engine::DateTime EnergyManager::Now() const
{
    return _timeEventChannel ? _timeEventChannel->GetNow() : Engine::DateTime::DeviceUtcNow();
}

Engine::DateTime EnergyManager::StartTime() const
{
    return _userDataManager->UserEnergyModel()->EnergyRechargeStartTimeUtc();
}

// DateTime::MinValue stands for no recharge running, so a later start time means a running one.
bool EnergyManager::IsRecharging() const
{
    return StartTime().UtcTicks() > Engine::DateTime::MinValue().UtcTicks();
}

void EnergyManager::SetStartTime(const Engine::DateTime& start)
{
    _userDataManager->UserEnergyModel()->SetEnergyRechargeStartTime(start);
}

void EnergyManager::ClearStartTime()
{
    _userDataManager->UserEnergyModel()->SetEnergyRechargeStartTime(Engine::DateTime::MinValue());
}

int EnergyManager::RechargeSecond() const
{
    // A period of zero or less would recharge without end; one second is the shortest the clock ticks.
    return _energyDefData ? std::max(1, _energyDefData->RechargeSecond) : 1;
}

// Whole seconds only: the division drops the fraction, so 59.9 seconds count as 59.
int64_t EnergyManager::ElapsedSeconds() const
{
    return (Now() - StartTime()).count() / Engine::DateTime::TicksPerSecond;
}

int EnergyManager::GetCurrentEnergy() const
{
    if (!_userDataManager)
        return 0;
    return static_cast<int>(_userDataManager->UserCurrencyModel()->GetCurrencyAmount(_energyCurrencyIndex));
}

int EnergyManager::ComputeMaxEnergy() const
{
    float relic = 0, awakening = 0, skin = 0;
    if (_statCalculator) {
        constexpr int LocalPlayer = -1;
        relic = _statCalculator->GetRelicStat(EStatType::MaxEnergy, LocalPlayer);
        awakening = _statCalculator->GetAwakeningStat(EStatType::MaxEnergy, LocalPlayer);
        skin = _statCalculator->GetCommanderSkinStat(EStatType::MaxEnergy, LocalPlayer);
    }
    const int boost = _energyMultiplierService ? _energyMultiplierService->BonusMaxEnergy() : 0;
    const int base = _energyDefData ? _energyDefData->MaxEnergy : 0;
    // The three bonuses are summed before the fraction is cut: 1.5, 1.5 and 0.5 give 3, where
    // cutting each one first would give 2.
    return static_cast<int>((relic + awakening) + skin) + boost + base;
}

// Logs only when the value differs from the last one logged, as the second handler calls this on
// each tick. That bookkeeping is why const methods use ComputeMaxEnergy instead.
int EnergyManager::GetMaxEnergy()
{
    const int max = ComputeMaxEnergy();
    if (max != _lastLoggedMaxEnergy) {
        const int boost = _energyMultiplierService ? _energyMultiplierService->BonusMaxEnergy() : 0;
        const int base = _energyDefData ? _energyDefData->MaxEnergy : 0;
        _lastLoggedMaxEnergy = max;
        Engine::Log::Info(LogTag, "max energy {} = base {} + bonuses + boost {} (calculator: {}, multiplier: {})", max,
            base, boost, static_cast<bool>(_statCalculator), static_cast<bool>(_energyMultiplierService));
    }
    return max;
}

void EnergyManager::SetEnergy(int64_t value, std::string_view sourceLabel)
{
    // The inner max keeps the upper bound from falling below zero if bonuses are negative;
    // std::clamp is undefined when its bounds are reversed.
    const int64_t clamped = std::clamp<int64_t>(value, 0, std::max(0, GetMaxEnergy()));
    _userDataManager->UserCurrencyModel()->SetCurrencyAmount(_energyCurrencyIndex, clamped, sourceLabel, __FILE__);
}

// Only whole periods are paid out and the rest is carried over. With 5 of 30 energy, a period of
// 300 and 1000 seconds elapsed, 3 are added and the start moves on by 900, leaving 100 seconds
// towards the next. A start time in the future pays nothing.
void EnergyManager::UpdateEnergy()
{
    if (!_energyDefData || !_userDataManager)
        return;
    const int max = GetMaxEnergy();
    int64_t recharged = 0;
    if (IsRecharging() && GetCurrentEnergy() < max) {
        const int64_t elapsed = ElapsedSeconds();
        recharged = elapsed < 0 ? 0 : elapsed / RechargeSecond();
    }
    if (recharged > 0) {
        // Read before SetEnergy, since the change of amount may reach HandleCurrencyChanged, which
        // clears the start time at the maximum.
        const Engine::DateTime start = StartTime();
        SetEnergy(std::min<int64_t>(GetCurrentEnergy() + recharged, max), "auto_recharge");
        SetStartTime(start.AddSeconds(static_cast<double>(recharged * RechargeSecond())));
        _userDataManager->UserEnergyModel()->Save();
    }
    if (GetCurrentEnergy() >= max && IsRecharging()) {
        ClearStartTime();
        _userDataManager->UserEnergyModel()->Save();
    }
}

// Settles the recharge first, so that energy already due counts towards the cost. The clock is not
// started here: going from 30 of 30 to 25 relies on HandleCurrencyChanged for that.
bool EnergyManager::UseEnergy(int cost)
{
    UpdateEnergy();
    if (GetCurrentEnergy() < cost)
        return false;
    SetEnergy(GetCurrentEnergy() - cost, "use");
    _userDataManager->UserCurrencyModel()->Save();
    return true;
}

void EnergyManager::AddEnergy(int amount)
{
    SetEnergy(std::min<int64_t>(static_cast<int64_t>(GetCurrentEnergy()) + amount, GetMaxEnergy()), "add");
    _userDataManager->UserCurrencyModel()->Save();
}

int64_t EnergyManager::GetRemainingRechargeTime() const
{
    // The manager is tested first because IsRecharging reads it unchecked.
    if (!_userDataManager || !IsRecharging() || !_energyDefData || GetCurrentEnergy() >= ComputeMaxEnergy())
        return 0;
    const int64_t elapsed = ElapsedSeconds();
    return RechargeSecond() - (elapsed % RechargeSecond());
}

// The next point takes what is left of its period and each further one a full period: at 28 of 30,
// with 200 seconds left of 300, the result is 200 + 300 = 500. With no clock running, the first
// period counts in full.
int64_t EnergyManager::GetTimeToFullRechargeSeconds()
{
    const int64_t missing = static_cast<int64_t>(GetMaxEnergy()) - GetCurrentEnergy();
    if (missing < 1)
        return 0;
    int64_t remaining = GetRemainingRechargeTime();
    if (remaining < 1)
        remaining = RechargeSecond();
    return remaining + (missing - 1) * RechargeSecond();
}

void EnergyManager::HandleSecondChanged(const Engine::DateTime&)
{
    if (GetCurrentEnergy() < GetMaxEnergy())
        UpdateEnergy();
}

// Starts the clock when the amount drops below the maximum and stops it when the maximum is
// reached. A clock already running is left alone, so spending again does not lose the progress
// made.
void EnergyManager::HandleCurrencyChanged(const int& index, const int64_t& amount)
{
    if (index != _energyCurrencyIndex)
        return;
    const int max = GetMaxEnergy();
    if (static_cast<int>(amount) < max && !IsRecharging()) {
        SetStartTime(Now());
        _userDataManager->UserEnergyModel()->Save();
    } else if (static_cast<int>(amount) >= max && IsRecharging()) {
        ClearStartTime();
        _userDataManager->UserEnergyModel()->Save();
    }
}

void EnergyManager::HandleMultiplierChanged(const int&)
{
    HandleMaxEnergyMayHaveChanged();
}

// A rise from 30 to 35 with 30 energy starts the clock; a fall from 35 to 30 with 32 stops it and
// leaves the 32 untouched.
void EnergyManager::HandleMaxEnergyMayHaveChanged()
{
    const int max = GetMaxEnergy();
    if (max == _lastNotifiedMaxEnergy)
        return;
    _lastNotifiedMaxEnergy = max;
    if (_userDataManager) {
        if (GetCurrentEnergy() < max && !IsRecharging()) {
            SetStartTime(Now());
            _userDataManager->UserEnergyModel()->Save();
        } else if (GetCurrentEnergy() >= max && IsRecharging()) {
            ClearStartTime();
            _userDataManager->UserEnergyModel()->Save();
        }
    }
    // Raised last, so that a listener asking for the remaining time finds the clock already
    // adjusted.
    _onMaxEnergyChanged.Raise();
}

} // namespace Morvane::Template
