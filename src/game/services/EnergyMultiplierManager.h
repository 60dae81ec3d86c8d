/*
 * Keeps the pieces from which the effective multiplier is computed: references to user data and
 * the spec row, the product's index and the daily resetter. No computed multiplier is cached here,
 * so there is none to refresh when a limit changes.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/IEnergyMultiplierService.h"
#include "game/tables/SpecRow.h"

#include <string>

namespace Morvane::Template {

class EnergyMultiplyDailyResetter;
class UserDataManager;
class UserEnergyModel;
struct EnergyDefData;

/// The energy multiplier of the lobby's match start. The stored choice is never lowered by the day's limits:
/// `Multiplier` clamps on every read, so a used-up ad or boost reads as ×1 until the next daily reset.
class EnergyMultiplierManager final : public Engine::Component, public IEnergyMultiplierService {
    FIELDS(EnergyMultiplierManager, _multiplyProductId)

public:
    // The highest multiplier a watched ad gives to a player without the purchase.
    static constexpr int AD_UNLOCK_MULTIPLIER = 2;
    static constexpr const char* LogTag = "Energy";

    Engine::Event<int>& OnMultiplierChanged() override { return _onMultiplierChanged; }
    Engine::Task<> Initialize() override;
    bool IsUnlocked() const override;
    int BonusMaxEnergy() const override;
    int Multiplier() const override;
    int MaxMultiplier() const override;
    int DailyUseLimit() const override;
    int RemainingDailyUses() const override;
    bool CanUnlockByAd() const override;
    void MarkAdWatched() override;
    // Compares effective values, so it turns false as soon as the day's uses run out, even if a
    // higher choice is stored.
    bool CanIncrease() const override { return Multiplier() < MaxMultiplier(); }
    bool CanDecrease() const override { return Multiplier() > 1; }
    void Increase() override;
    void Decrease() override;
    EEnergyMultiplyUseKind ConsumeUse() override;
    void RestoreUse(EEnergyMultiplyUseKind kind) override;
    int GetEntryCost() const override;

    // The argument is the raw stored value; the handler ignores it and announces the clamped one.
    void HandleStoredMultiplierChanged(const int& stored);
    void HandleUsageChanged();
    void HandlePurchaseCountChanged(const int& productIdx);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Follows the user data reference without a test, so callers must have checked it first.
    Engine::Ref<UserEnergyModel> EnergyModel() const;
    int SpecMax() const;
    bool IsAdAvailable() const;
    void RaiseChanged();

    // Looked up once in `OnCreate`; a later change has no effect on the index.
    std::string _multiplyProductId = "mrv_energy_boost";
    Engine::Event<int> _onMultiplierChanged;
    Engine::Ref<UserDataManager> _userDataManager;
    SpecRow<EnergyDefData> _energyDefData;
    // Empty when user data or the time channel was missing at creation.
    Engine::Owned<EnergyMultiplyDailyResetter> _dailyResetter;
    // -1 means that no product was found.
    int _multiplyProductIdx = -1;
};

} // namespace Morvane::Template
