/*
 * Describes an idle relic row and its table, whose one lookup goes by relic index rather than by
 * Idx.
 */
#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One idle relic.
struct IdleRelicData {
    FIELDS(IdleRelicData, Idx, RelicIdx, StatType, BaseValue, IconSpriteKey, NameLocalKey)

    int Idx = 0;
    int RelicIdx = 0; // reward index
    EStatType StatType = EStatType::None;
    std::vector<float> BaseValue;
    std::string IconSpriteKey;
    std::string NameLocalKey;
};

/// The idle relics.
class SpecData_IdleRelic final : public SpecTable<IdleRelicData> {
    SPEC_DATA(SpecData_IdleRelic)

    SpecRow<IdleRelicData> GetByRelicIdx(int relicIdx) const
    {
        // A miss gives an empty handle and raises no IdleSheetError, so test the result before
        // reading it; of repeated indexes the first row wins.
        return datas.First([&](const IdleRelicData& row) { return row.RelicIdx == relicIdx; });
    }
};

} // namespace Morvane::Template
