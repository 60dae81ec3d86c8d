#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// The special match kinds.
enum class EDungeonType : int32_t { None = 0, MageTowerRetake = 1, PvP = 2, Idle = 3 };
ENUM_NAMES(EDungeonType, None, MageTowerRetake, PvP, Idle)

/// One row of SpecData_Dungeon.
struct DungeonData {
    FIELDS(DungeonData, Idx, EnterCurrencyIndex, EnterCurrencyAmount, DungeonType, MapKey, ScenePrefabKey, BgmType)

    int Idx = 0; // the dungeon index of the player's dungeon records
    int EnterCurrencyIndex = 0;
    int EnterCurrencyAmount = 0;
    EDungeonType DungeonType = EDungeonType::None;
    std::string MapKey;
    std::string ScenePrefabKey;
    int BgmType = 0; // the music's sound key number
};

/// One row per special match kind: the retake dungeon, PvP and idle.
class SpecData_Dungeon final : public SpecTable<DungeonData> {
    SPEC_DATA(SpecData_Dungeon)

    SpecRow<DungeonData> GetDungeonData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<DungeonData> GetDungeonByType(EDungeonType type) const { return _byDungeonType.Get(datas, type); }

private:
    mutable SpecDataIntIndex<DungeonData> _byIdx { [](const DungeonData& row) { return row.Idx; } };
    mutable SpecDataIndex<EDungeonType, DungeonData> _byDungeonType { [](const DungeonData& row) {
        return row.DungeonType;
    } };
};

} // namespace Morvane::Template
