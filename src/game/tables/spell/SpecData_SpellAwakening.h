#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataMaxIndex.h"
#include "game/tables/SpecDataPairIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// The four awakening tracks.
enum class EAwakeningType : int32_t { None = 0, AType = 1, BType = 2, CType = 3, DType = 4 };
ENUM_NAMES(EAwakeningType, None, AType, BType, CType, DType)

/// One row of SpecData_SpellAwakening.
struct SpellAwakeningData {
    FIELDS(SpellAwakeningData, Idx, Level, AwakeningType, StatType, Value, IconSpriteKey, FrameSpriteKey, EffectKey,
        NameLocalKey, DescLocalKey, Weight)

    int Idx = 0;
    int Level = 0; // rows with 0 or less never apply
    EAwakeningType AwakeningType = EAwakeningType::None;
    EStatType StatType = EStatType::None;
    std::vector<float> Value; // percent parameters in percent
    std::string IconSpriteKey;
    std::string FrameSpriteKey;
    std::string EffectKey;
    std::string NameLocalKey;
    std::string DescLocalKey;
    int Weight = 0; // of this level when an awakening picks the track that rises
};

/// The four awakening tracks; a player at level N of a track holds the bonuses of its rows 1 to N.
class SpecData_SpellAwakening final : public SpecTable<SpellAwakeningData> {
    SPEC_DATA(SpecData_SpellAwakening)

    SpecRow<SpellAwakeningData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<SpellAwakeningData> GetData(EAwakeningType type, int level) const
    {
        return _byTypeLevel.Get(datas, type, level);
    }
    /// A new list of the track's rows, table order.
    std::vector<SpecRow<SpellAwakeningData>> GetDatasByType(EAwakeningType type) const
    {
        return datas.Where([&](const SpellAwakeningData& row) { return row.AwakeningType == type; });
    }
    /// The track's highest level; −1 for a track without rows.
    int GetMaxLevel(EAwakeningType type) const { return _maxLevelByType.Get(datas, type); }

private:
    mutable SpecDataIntIndex<SpellAwakeningData> _byIdx { [](const SpellAwakeningData& row) { return row.Idx; } };
    mutable SpecDataPairIndex<EAwakeningType, int, SpellAwakeningData> _byTypeLevel {
        [](const SpellAwakeningData& row) { return row.AwakeningType; },
        [](const SpellAwakeningData& row) { return row.Level; }
    };
    mutable SpecDataMaxIndex<EAwakeningType, SpellAwakeningData> _maxLevelByType { [](const SpellAwakeningData& row) {
                                                                                      return row.AwakeningType;
                                                                                  },
        [](const SpellAwakeningData& row) { return row.Level; }, -1 };
};

} // namespace Morvane::Template
