/*
 * Holds display rows for spell grades and finds them by Idx or by grade. Each getter hands the
 * table's own datas to an index, whose lambda picks the key out of a row.
 */
#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/ESpellGrade.h"

#include <string>

namespace Morvane::Template {

/// One row of SpecData_SpellInfo.
struct SpellInfoData {
    FIELDS(SpellInfoData, Idx, SpellGrade, Color, LocalKey, SpellSpriteKey)

    int Idx = 0;
    ESpellGrade SpellGrade = ESpellGrade::None;
    std::string Color; // not read by the presentation
    std::string LocalKey;
    std::string SpellSpriteKey;
};

/// The look and name of each spell grade.
class SpecData_SpellInfo final : public SpecTable<SpellInfoData> {
    SPEC_DATA(SpecData_SpellInfo)

    SpecRow<SpellInfoData> GetSpellInfoData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<SpellInfoData> GetSpellInfoByGrade(ESpellGrade grade) const { return _byGrade.Get(datas, grade); }

private:
    // Mutable lets the const getters call Get even where the lookup changes the index's own state.
    mutable SpecDataIntIndex<SpellInfoData> _byIdx { [](const SpellInfoData& row) { return row.Idx; } };
    mutable SpecDataIndex<ESpellGrade, SpellInfoData> _byGrade { [](const SpellInfoData& row) {
        return row.SpellGrade;
    } };
};

} // namespace Morvane::Template
