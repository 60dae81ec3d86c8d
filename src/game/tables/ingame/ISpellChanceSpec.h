#pragma once

#include "engine/reflect/Reflect.h"
#include "game/tables/SpecRow.h"

namespace Morvane::Template {

/// The grade weights of one summon level, shared by the co-op, PvP and idle summon-chance rows.
struct ISpellChanceData {
    FIELDS(ISpellChanceData, Level, Cost, GradeCommon_Weight, GradeUnCommon_Weight, GradeRare_Weight, GradeEpic_Weight,
        GradeLegendary_Weight, GradeMythic_Weight)

    int Level = 0;
    int Cost = 0; // carried with the level; the battle does not read it
    int GradeCommon_Weight = 0;
    int GradeUnCommon_Weight = 0;
    int GradeRare_Weight = 0;
    int GradeEpic_Weight = 0;
    int GradeLegendary_Weight = 0;
    int GradeMythic_Weight = 0;
};

/// A summon-chance table; the battle picks the one of its mode.
class ISpellChanceSpec {
public:
    virtual ~ISpellChanceSpec() = default;
    /// The row of a summon level, or nothing.
    virtual SpecRow<ISpellChanceData> GetData(int level) const = 0;
    /// The largest level; 0 for an empty table.
    virtual int GetMaxLevel() const = 0;
};

} // namespace Morvane::Template
