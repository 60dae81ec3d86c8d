#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// One step of the hammer's enhancement: the attempt from level i to i + 1 and the bonus held at level i + 1.
struct EnhanceEntry {
    int32_t Level = 0; // a label only
    int32_t Cost = 0; // coins before the discount
    float SuccessRate = 0.0f; // 0 to 1
    float DestroyRate = 0.0f; // share of the outcomes that do not succeed which break the hammer, 0 to 1
    float AttackBonusPercent = 0.0f; // held at the level this step leads to

    FIELDS(EnhanceEntry, Level, Cost, SuccessRate, DestroyRate, AttackBonusPercent)
};

/// The hammer's enhancement steps, authored with the skill; levels run from 0 to `MaxLevel`.
class HammerEnhanceTable final {
public:
    FIELDS(HammerEnhanceTable, _entries)

    int MaxLevel() const noexcept { return static_cast<int>(_entries.size()); }
    /// The step from `level`; an empty step outside the table.
    EnhanceEntry GetEntry(int level) const
    {
        return level >= 0 && level < MaxLevel() ? _entries[static_cast<size_t>(level)] : EnhanceEntry {};
    }
    void SetEntries(std::vector<EnhanceEntry> entries) { _entries = std::move(entries); }

private:
    std::vector<EnhanceEntry> _entries;
};

} // namespace Morvane::Template
