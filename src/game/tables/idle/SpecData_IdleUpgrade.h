#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// What an idle growth card raises.
enum class EIdleGachaCategory : int32_t {
    None = 0,
    Hero = 1,
    Relic = 2,
    Spell = 4,
};
ENUM_NAMES(EIdleGachaCategory, None, Hero, Relic, Spell)

/// The cards one growth level needs.
struct IdleUpgradeData {
    FIELDS(IdleUpgradeData, Idx, UpgradeCategory, Level, NeedCount)

    int Idx = 0;
    EIdleGachaCategory UpgradeCategory = EIdleGachaCategory::None;
    int Level = 0;
    int NeedCount = 0; // cards spent to rise from Level to the next
};

/// The idle growth levels.
class SpecData_IdleUpgrade final : public SpecTable<IdleUpgradeData> {
    SPEC_DATA(SpecData_IdleUpgrade)

    /// Raises IdleSheetError when the category has no row of the level.
    int GetNeedCount(EIdleGachaCategory category, int level) const;
    /// One above the category's highest level; raises IdleSheetError when it has no row.
    int GetMaxLevel(EIdleGachaCategory category) const;
};

} // namespace Morvane::Template
