/*
 * Works out which energy multiplier the player can use now and announces it when something behind
 * it changes. The stored choice lives in the user's energy model, and the limits come from the
 * energy spec row, the purchase count of one product and the ad flags. `Multiplier` joins them on
 * each read, so callers get the effective value and never the raw stored one. Model and purchase
 * events arrive through the handlers and leave as one event carrying that value. An entry is
 * charged through `ConsumeUse`, whose result goes back into `RestoreUse` if the entry is undone.
 */
#include "game/services/EnergyMultiplierManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/RLog.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserEnergyModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/EnergyMultiplyDailyResetter.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_EnergyDef.h"
#include "game/tables/shop/SpecData_ProductIAP.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(EnergyMultiplierManager);

void EnergyMultiplierManager::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    if (specs) {
        if (const auto energy = specs->Manager()->GetSpecData<SpecData_EnergyDef>())
            _energyDefData = energy->Data();
        if (const auto products = specs->Manager()->GetSpecData<SpecData_ProductIAP>())
            if (const auto product = products->GetByProductId(_multiplyProductId))
                _multiplyProductIdx = product->ProductIdx;
    }
    // The index stays -1 if the specs, the table or the product row is missing, and `IsUnlocked`
    // then stays false whatever was bought.
    if (_multiplyProductIdx < 0)
        RLog::LogError("No energy multiplier product: " + _multiplyProductId, LogTag);
    // These two checks only log: `DailyUseLimit` and `BonusMaxEnergy` correct the values each time
    // they are read.
    if (_energyDefData && _energyDefData->EnergyMultiplyDailyLimit < 1)
        RLog::LogError("EnergyMultiplyDailyLimit is below 1 - taken as 1.", LogTag);
    if (_energyDefData && _energyDefData->EnergyBoostMaxEnergy < 1)
        RLog::LogError("EnergyBoostMaxEnergy is below 1 - there is no boost energy.", LogTag);
    const Engine::Ref<TimeEventChannel> time = EventHub::Instance()->GetEvent<TimeEventChannel>();
    // The resetter's constructor throws on a missing time channel, so without one none is made and
    // the later calls test for it.
    if (_userDataManager && time)
        _dailyResetter = Engine::New<EnergyMultiplyDailyResetter>(_userDataManager->UserEnergyModel(), time);
}

void EnergyMultiplierManager::OnEnable()
{
    if (!_userDataManager)
        return;
    EnergyModel()->OnEnergyMultiplierChanged.Subscribe(this, &EnergyMultiplierManager::HandleStoredMultiplierChanged);
    EnergyModel()->OnEnergyMultiplyUsageChanged.Subscribe(this, &EnergyMultiplierManager::HandleUsageChanged);
    if (const auto purchases = _userDataManager->UserIapPurchaseModel())
        purchases->OnPurchaseCountChanged.Subscribe(this, &EnergyMultiplierManager::HandlePurchaseCountChanged);
    if (_dailyResetter) {
        // Subscribed last, so a reset made by `CheckNow` already finds the handlers above in
        // place. The direct check catches a date that changed while the component was disabled and
        // heard no ticks.
        _dailyResetter->RegisterEvent();
        _dailyResetter->CheckNow();
    }
}

void EnergyMultiplierManager::OnDisable()
{
    if (!_userDataManager)
        return;
    EnergyModel()->OnEnergyMultiplierChanged.Unsubscribe(this, &EnergyMultiplierManager::HandleStoredMultiplierChanged);
    EnergyModel()->OnEnergyMultiplyUsageChanged.Unsubscribe(this, &EnergyMultiplierManager::HandleUsageChanged);
    if (const auto purchases = _userDataManager->UserIapPurchaseModel())
        purchases->OnPurchaseCountChanged.Unsubscribe(this, &EnergyMultiplierManager::HandlePurchaseCountChanged);
    if (_dailyResetter)
        _dailyResetter->UnRegisterEvent();
}

Engine::Task<> EnergyMultiplierManager::Initialize()
{
    // The day's counts are brought up to date before the stored choice is looked at.
    if (_dailyResetter)
        _dailyResetter->CheckNow();
    if (_userDataManager) {
        const int stored = EnergyModel()->EnergyMultiplier();
        // Bounded by the spec maximum, not by `MaxMultiplier`, so a choice that is only blocked
        // for today survives. With a spec maximum of 3, a stored 5 becomes 3 and a stored 0
        // becomes 1.
        const int clamped = std::clamp(stored, 1, SpecMax());
        if (clamped != stored)
            EnergyModel()->SetEnergyMultiplier(clamped);
    }
    co_return;
}

Engine::Ref<UserEnergyModel> EnergyMultiplierManager::EnergyModel() const
{
    return _userDataManager->UserEnergyModel();
}

int EnergyMultiplierManager::SpecMax() const
{
    const int max = _energyDefData ? _energyDefData->EnergyMultiplyMax : 1;
    // Never below 1, because `std::clamp` needs its upper bound to be at least the lower bound of
    // 1.
    return max < 2 ? 1 : max;
}

int EnergyMultiplierManager::DailyUseLimit() const
{
    const int limit = _energyDefData ? _energyDefData->EnergyMultiplyDailyLimit : 1;
    return limit < 2 ? 1 : limit;
}

bool EnergyMultiplierManager::IsUnlocked() const
{
    // The order matters: the index and both pointers are tested before the purchase count is asked
    // for.
    return _multiplyProductIdx >= 0 && _userDataManager && _userDataManager->UserIapPurchaseModel()
        && _userDataManager->UserIapPurchaseModel()->GetPurchaseCount(_multiplyProductIdx) > 0;
}

void EnergyMultiplierManager::HandlePurchaseCountChanged(const int& productIdx)
{
    // The second test covers an event for index -1, which would otherwise match a product that was
    // not found.
    if (productIdx != _multiplyProductIdx || _multiplyProductIdx < 0)
        return;
    // A purchase selects the highest multiplier at once.
    if (EnergyModel()->EnergyMultiplier() < SpecMax())
        EnergyModel()->SetEnergyMultiplier(SpecMax());
    // Raised even when nothing was stored, since the unlock alone can lift the effective value: a
    // stored 3 that read as 1 now reads as 3.
    RaiseChanged();
}

bool EnergyMultiplierManager::IsAdAvailable() const
{
    return _userDataManager && EnergyModel()->IsEnergyMultiplyAdWatched() && !EnergyModel()->IsEnergyMultiplyAdUsed();
}

int EnergyMultiplierManager::BonusMaxEnergy() const
{
    if (!IsUnlocked() || !_energyDefData)
        return 0;
    return std::max(0, _energyDefData->EnergyBoostMaxEnergy);
}

int EnergyMultiplierManager::MaxMultiplier() const
{
    // Without the purchase, a watched and unspent ad allows ×2 and nothing else goes above ×1.
    if (!IsUnlocked())
        return IsAdAvailable() ? AD_UNLOCK_MULTIPLIER : 1;
    return RemainingDailyUses() < 1 ? 1 : SpecMax();
}

int EnergyMultiplierManager::Multiplier() const
{
    const int stored = _userDataManager ? EnergyModel()->EnergyMultiplier() : 1;
    // A stored 4 under an ad limit of 2 reads as 2, and as 1 once the ad is spent, while the
    // stored 4 stays.
    return std::clamp(stored, 1, MaxMultiplier());
}

int EnergyMultiplierManager::RemainingDailyUses() const
{
    if (!IsUnlocked())
        return IsAdAvailable() ? 1 : 0;
    const int used = _userDataManager ? EnergyModel()->EnergyMultiplyUsedToday() : 0;
    // Floored at 0, for example when the limit is 3 and 5 uses are already counted.
    return std::max(0, DailyUseLimit() - used);
}

bool EnergyMultiplierManager::CanUnlockByAd() const
{
    return !IsUnlocked() && _userDataManager && !EnergyModel()->IsEnergyMultiplyAdWatched();
}

void EnergyMultiplierManager::MarkAdWatched()
{
    if (IsUnlocked() || !_userDataManager)
        return;
    // The watched flag goes first, so that listeners told of the new stored value already read a
    // limit of 2.
    EnergyModel()->SetEnergyMultiplyAdWatched();
    if (EnergyModel()->EnergyMultiplier() < AD_UNLOCK_MULTIPLIER)
        EnergyModel()->SetEnergyMultiplier(AD_UNLOCK_MULTIPLIER);
}

void EnergyMultiplierManager::Increase()
{
    // Steps from the effective value, not the stored one. Without user data both limits are 1, so
    // the model is not touched.
    if (CanIncrease())
        EnergyModel()->SetEnergyMultiplier(Multiplier() + 1);
}

void EnergyMultiplierManager::Decrease()
{
    // With 4 stored and a limit of 2, this stores 1, not 3.
    if (CanDecrease())
        EnergyModel()->SetEnergyMultiplier(Multiplier() - 1);
}

EEnergyMultiplyUseKind EnergyMultiplierManager::ConsumeUse()
{
    // An entry at ×1 spends nothing. This test also ends the call when there is no user data,
    // before the model is used.
    if (Multiplier() < 2)
        return EEnergyMultiplyUseKind::None;
    if (IsUnlocked()) {
        // Spending the last use drops `Multiplier` to 1, so a caller that needs `GetEntryCost` for
        // this entry must read it before this call. The same holds for the ad below.
        EnergyModel()->AddEnergyMultiplyUsed();
        return EEnergyMultiplyUseKind::DailyCount;
    }
    EnergyModel()->SetEnergyMultiplyAdUsed(true);
    return EEnergyMultiplyUseKind::AdUnlock;
}

void EnergyMultiplierManager::RestoreUse(EEnergyMultiplyUseKind kind)
{
    if (!_userDataManager)
        return;
    // The kind decides which counter is given back, so a purchase made between the two calls
    // cannot redirect the refund. `None` changes nothing.
    if (kind == EEnergyMultiplyUseKind::AdUnlock)
        EnergyModel()->SetEnergyMultiplyAdUsed(false);
    else if (kind == EEnergyMultiplyUseKind::DailyCount)
        EnergyModel()->RestoreEnergyMultiplyUsed();
}

int EnergyMultiplierManager::GetEntryCost() const
{
    // A row cost of 5 at ×2 gives 10; without a row the cost is 0.
    return (_energyDefData ? _energyDefData->EnergyCost : 0) * Multiplier();
}

void EnergyMultiplierManager::HandleStoredMultiplierChanged(const int&)
{
    RaiseChanged();
}

void EnergyMultiplierManager::HandleUsageChanged()
{
    // Usage can change the effective value while the stored choice stays the same, as when the
    // last daily use is spent.
    RaiseChanged();
}

void EnergyMultiplierManager::RaiseChanged()
{
    // Sends the clamped value, and does not check whether it differs from the last one sent.
    _onMultiplierChanged.Raise(Multiplier());
}

} // namespace Morvane::Template
