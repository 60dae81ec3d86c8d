#pragma once

#include "algorithm"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One row of SpecData_DifficultyRewardBox.
struct DifficultyRewardBoxData {
    FIELDS(DifficultyRewardBoxData, Idx, BoxIndex, RewardIndex, RewardAmount, Weight)

    int Idx = 0;
    int BoxIndex = 0; // currency index of the box; below 1 belongs to no box
    int RewardIndex = 0;
    int RewardAmount = 0;
    int Weight = 0; // within the box
};

/// The contents of the difficulty reward boxes; opening a box rolls one of its rows by weight.
class SpecData_DifficultyRewardBox final : public SpecTable<DifficultyRewardBoxData> {
    SPEC_DATA(SpecData_DifficultyRewardBox)

    /// Clears the list and fills it with the box's rows, table order.
    void GetEntriesByBoxIndex(int boxIndex, std::vector<SpecRow<DifficultyRewardBoxData>>& list) const
    {
        datas.FillWhere(list, [&](const DifficultyRewardBoxData& row) { return row.BoxIndex == boxIndex; });
    }
    bool IsBoxCurrency(int currencyIndex) const
    {
        if (currencyIndex < 1)
            return false;
        for (const DifficultyRewardBoxData& row : datas)
            if (row.BoxIndex == currencyIndex)
                return true;
        return false;
    }
    /// Empties the list and fills it with each distinct BoxIndex above 0, in order of first appearance.
    void GetBoxCurrencyIndices(std::vector<int>& list) const
    {
        list.clear();
        for (const DifficultyRewardBoxData& row : datas)
            if (row.BoxIndex > 0 && std::find(list.begin(), list.end(), row.BoxIndex) == list.end())
                list.push_back(row.BoxIndex);
    }
    int GetTotalWeight(int boxIndex) const
    {
        int total = 0;
        for (const DifficultyRewardBoxData& row : datas)
            if (row.BoxIndex == boxIndex)
                total += row.Weight;
        return total;
    }
};

} // namespace Morvane::Template
