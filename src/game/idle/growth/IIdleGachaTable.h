#pragma once

#include "game/tables/idle/SpecData_IdleGachaCost.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

/// One drawable item of the idle summon.
struct IdleGachaEntry {
    EIdleGachaCategory Category = EIdleGachaCategory::None;
    int Idx = 0; // the item's index
    int ItemValue = 1; // cards per hit
    int NormalWeight = 0;
    int SpecialWeight = 0;

    /// Throws for a draw type other than Normal and Special.
    int GetWeight(EIdleGachaDrawType drawType) const;
};

/// The idle summon's weighted table. Items the growth service excludes (at the top, or already paid to the top)
/// drop out of the weights, so the odds of the rest rise as items cap.
class IIdleGachaTable {
public:
    /// Built from the design table on first use; a design fault throws here, and again at the next use.
    virtual const std::vector<IdleGachaEntry>& Entries() = 0;
    virtual bool IsDrawable(const IdleGachaEntry& entry) const = 0;
    /// Over the drawable entries only.
    virtual int GetTotalWeight(EIdleGachaDrawType drawType) = 0;
    /// In percent; 0 for an entry not drawable or without any weight in all.
    virtual float GetPercent(const IdleGachaEntry& entry, EIdleGachaDrawType drawType, int totalWeight) const = 0;
    /// Nothing when no entry has weight left.
    virtual std::optional<IdleGachaEntry> TryPick(EIdleGachaDrawType drawType) = 0;

protected:
    ~IIdleGachaTable() = default;
};

} // namespace Morvane::Template
