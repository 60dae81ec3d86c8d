#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

/// Captain skin grades.
enum class ECommanderSkinGrade : int32_t { None = 0, Rare = 1, Epic = 2, Legendary = 3, Mythic = 4 };
ENUM_NAMES(ECommanderSkinGrade, None, Rare, Epic, Legendary, Mythic)

/// One row of SpecData_CommanderSkin.
struct CommanderSkinData {
    FIELDS(CommanderSkinData, Idx, CommanderSkinIdx, SkinGrade, MaxLevel, OwnedStatType, OwnedStartValue,
        OwnedRaiseValue, EquipStatType, EquipStartValue, EquipRaiseValue, AnimPrefabKey, NameLocalKey, DescLocalKey,
        OwnedDescLocalKey, EquipDescLocalKey, IconSpriteKey, ImageSpriteKey, IsShow)

    int Idx = 0;
    int CommanderSkinIdx = 0; // table key and reward index
    ECommanderSkinGrade SkinGrade = ECommanderSkinGrade::None;
    int MaxLevel = 0;
    std::vector<EStatType> OwnedStatType;
    std::vector<float> OwnedStartValue; // at skin level 1
    std::vector<float> OwnedRaiseValue; // per level above 1
    std::vector<EStatType> EquipStatType;
    std::vector<float> EquipStartValue;
    std::vector<float> EquipRaiseValue;
    std::string AnimPrefabKey;
    std::string NameLocalKey;
    std::string DescLocalKey;
    std::vector<std::string> OwnedDescLocalKey;
    std::vector<std::string> EquipDescLocalKey;
    std::string IconSpriteKey; // also the upgrade material icon
    std::string ImageSpriteKey;
    bool IsShow = false; // hidden skins are left out, grant nothing and fall back to the default
};

/// The captain's skins; the default skin is the first shown row.
class SpecData_CommanderSkin final : public SpecTable<CommanderSkinData> {
    SPEC_DATA(SpecData_CommanderSkin)

    SpecRow<CommanderSkinData> Get(int skinIdx) const { return _bySkinIdx.Get(datas, skinIdx); }
    /// The shown rows, table order.
    const std::vector<SpecRow<CommanderSkinData>>& ShownDatas() const
    {
        RefreshShown();
        return _shownDatas;
    }
    bool IsShown(int skinIdx) const
    {
        const SpecRow<CommanderSkinData> row = Get(skinIdx);
        return row && row->IsShow;
    }
    /// The row when it is shown, else the default skin's row (nothing when there is none).
    SpecRow<CommanderSkinData> GetShownOrDefault(int skinIdx) const
    {
        const SpecRow<CommanderSkinData> row = Get(skinIdx);
        return row && row->IsShow ? row : Get(GetDefaultSkinIdx());
    }
    /// The skin index of the first shown row; 0 when no row is shown.
    int GetDefaultSkinIdx() const
    {
        RefreshShown();
        return _shownDatas.empty() ? 0 : _shownDatas.front()->CommanderSkinIdx;
    }

private:
    mutable SpecDataIntIndex<CommanderSkinData> _bySkinIdx { [](const CommanderSkinData& row) {
        return row.CommanderSkinIdx;
    } };
    void RefreshShown() const
    {
        if (_shownSource == datas.Version() && _shownSourceCount == datas.size())
            return;
        datas.FillWhere(_shownDatas, [](const CommanderSkinData& row) { return row.IsShow; });
        _shownSource = datas.Version();
        _shownSourceCount = datas.size();
    }

    mutable std::vector<SpecRow<CommanderSkinData>> _shownDatas;
    mutable uint64_t _shownSource = 0;
    mutable size_t _shownSourceCount = 0;
};

} // namespace Morvane::Template
