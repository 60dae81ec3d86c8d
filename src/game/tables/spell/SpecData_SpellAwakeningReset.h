#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The price of resetting all awakening: a settings table without rows.
class SpecData_SpellAwakeningReset final : public SpecSettingsTable<SpecData_SpellAwakeningReset> {
    SPEC_DATA(SpecData_SpellAwakeningReset)
    FIELDS(SpecData_SpellAwakeningReset, _resetCurrencyIdx, _resetCost)

public:
    int ResetCurrencyIdx() const { return _resetCurrencyIdx; }
    int ResetCost() const { return _resetCost; }

private:
    int _resetCurrencyIdx = 0;
    int _resetCost = 0;
};

} // namespace Morvane::Template
