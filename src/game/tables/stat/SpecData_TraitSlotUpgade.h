#pragma once

#include "game/tables/SpecTable.h"

#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_TraitSlotUpgade.
struct TraitSlotUpgadeData {
    FIELDS(TraitSlotUpgadeData, Idx, SlotLevel, SuccessRate, UpgradeCurrencyIndex, UpgradeCurrencyAmount, BonusValue,
        MaxBonusCount, SlotSpriteKey)

    int Idx = 0;
    int SlotLevel = 0; // current slot level
    int SuccessRate = 0; // percent
    std::vector<int> UpgradeCurrencyIndex;
    std::vector<int> UpgradeCurrencyAmount; // parallel to UpgradeCurrencyIndex
    float BonusValue = 0.0f; // percentage points per earlier failed attempt
    int MaxBonusCount = 0;
    std::string SlotSpriteKey;
};

/// Trait slot level steps; the row of level L is the attempt from L to L + 1. The name is a wire spelling.
class SpecData_TraitSlotUpgade final : public SpecTable<TraitSlotUpgadeData> {
    SPEC_DATA(SpecData_TraitSlotUpgade)

    /// the first row that matches, table order
    SpecRow<TraitSlotUpgadeData> GetData(int slotLevel) const
    {
        return datas.First([&](const TraitSlotUpgadeData& row) { return row.SlotLevel == slotLevel; });
    }
    /// The level's sprite, or the highest level's when the level has none; nothing for an empty table.
    std::optional<std::string> GetSlotSpriteKey(int slotLevel) const
    {
        if (const SpecRow<TraitSlotUpgadeData> row = GetData(slotLevel))
            return row->SlotSpriteKey;
        const TraitSlotUpgadeData* highest = nullptr;
        for (const TraitSlotUpgadeData& row : datas)
            if (!highest || row.SlotLevel > highest->SlotLevel)
                highest = &row;
        return highest ? std::optional<std::string>(highest->SlotSpriteKey) : std::nullopt;
    }
    /// One more than the highest SlotLevel; 0 for an empty table or one whose rows are all level 0.
    int GetMaxLevel() const
    {
        int highest = 0;
        for (const TraitSlotUpgadeData& row : datas)
            highest = row.SlotLevel > highest ? row.SlotLevel : highest;
        return highest > 0 ? highest + 1 : 0;
    }
};

} // namespace Morvane::Template
