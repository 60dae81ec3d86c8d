#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/stat/SpecData_Trait.h"

#include <string>

namespace Morvane::Template {

/// One row of SpecData_TraitDraw.
struct TraitDrawData {
    FIELDS(TraitDrawData, Idx, Grade, NormalDrawWeight, SpecialDrawWeight, LabelSpriteKey, SlotSpriteKey, GradeLocalKey)

    int Idx = 0;
    ETraitGrade Grade = ETraitGrade::None;
    int NormalDrawWeight = 0; // 0 or less leaves the grade out
    int SpecialDrawWeight = 0;
    std::string LabelSpriteKey;
    std::string SlotSpriteKey;
    std::string GradeLocalKey;
};

/// The weight of each trait grade in the two kinds of draw.
class SpecData_TraitDraw final : public SpecTable<TraitDrawData> {
    SPEC_DATA(SpecData_TraitDraw)

    /// The first row of the grade.
    SpecRow<TraitDrawData> GetData(ETraitGrade grade) const
    {
        return datas.First([&](const TraitDrawData& row) { return row.Grade == grade; });
    }
};

} // namespace Morvane::Template
