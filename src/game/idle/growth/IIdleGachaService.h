#pragma once

#include "game/idle/growth/IIdleGrowthService.h"
#include "game/tables/idle/SpecData_IdleGachaCost.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// A price in an idle currency.
struct IdleGachaCost {
    int CurrencyIdx = 0;
    int64_t Amount = 0;
};

/// One hit of an idle summon.
struct IdleGachaResultItem {
    EIdleGachaCategory Category = EIdleGachaCategory::None;
    int Idx = 0;
    int CardCount = 0; // the entry's cards per hit
    bool IsNew = false; // this hit made the item owned
};

/// The idle summon: cards of heroes, spells and relics for an idle currency. Every draw of a type costs the same,
/// and only the draws actually made are paid.
class IIdleGachaService {
public:
    /// `drawCount` at least 1.
    virtual IdleGachaCost GetCost(EIdleGachaDrawType drawType, int drawCount) const = 0;
    virtual bool HasAnyDrawable() = 0;
    /// Empties `results`, then fills it with the hits. Stops early once nothing is left to draw.
    virtual EIdleGrowthResult TryDraw(
        EIdleGachaDrawType drawType, int drawCount, std::vector<IdleGachaResultItem>& results)
        = 0;

protected:
    ~IIdleGachaService() = default;
};

} // namespace Morvane::Template
