#pragma once

#include "engine/base/Event.h"
#include "game/tables/SpecRow.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <cstdint>

namespace Morvane::Template {

struct IdleInGameUpgradeData;

enum class EIdleUpgradeResult : int32_t { Success = 0, MaxLevel = 1, NotEnoughCurrency = 2 };

/// The idle battle's upgrade-menu levels, kept for the season and bought with idle currency.
class IIdleInGameUpgradeService {
public:
    virtual Engine::Event<EInGameUpgradeType, int>& OnLevelChanged() = 0;
    virtual int GetLevel(EInGameUpgradeType type) const = 0;
    virtual bool IsMax(EInGameUpgradeType type) const = 0;
    /// The row that prices the next step; at the top, the last row.
    virtual SpecRow<IdleInGameUpgradeData> GetCostData(EInGameUpgradeType type) const = 0;
    virtual EIdleUpgradeResult TryUpgrade(EInGameUpgradeType type) = 0;
    /// Copies the levels the battle presentation reads into the in-battle model.
    virtual void ApplyLevelsToInGameModel() = 0;
    virtual float GetBuffRate(EInGameUpgradeType type) const = 0;
    virtual int GetBaseMaxSpellCount() const = 0;
    virtual int GetMaxSpellCountBonus() const = 0;

protected:
    ~IIdleInGameUpgradeService() = default;
};

} // namespace Morvane::Template
