#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/ingame/ISpellChanceSpec.h"

namespace Morvane::Template {

/// The idle summons.
enum class EIdleSummonType : int32_t {
    None = 0,
    Normal = 1,
    Special = 2,
};
ENUM_NAMES(EIdleSummonType, None, Normal, Special)

/// The grade weights of one idle summon; as spell-chance data its level is 1 and its cost 0.
struct IdleSummonChanceData : ISpellChanceData {
    FIELDS(IdleSummonChanceData, SummonType)

    IdleSummonChanceData() { Level = 1; }

    EIdleSummonType SummonType = EIdleSummonType::None;
};

/// The idle summons' grade weights, one row per summon type.
class SpecData_IdleSummonChance final : public SpecTable<IdleSummonChanceData>, public ISpellChanceSpec {
    SPEC_DATA(SpecData_IdleSummonChance)

    /// The type's first row; raises IdleSheetError when it has none.
    SpecRow<IdleSummonChanceData> Get(EIdleSummonType type) const;
    /// The Normal row, whatever the level: the idle summons have one level.
    SpecRow<ISpellChanceData> GetData(int) const override { return Get(EIdleSummonType::Normal); }
    int GetMaxLevel() const override { return 1; }
};

} // namespace Morvane::Template
