#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecRow.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/EStatType.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// Trait grades; Exclusive traits belong to one hero.
enum class ETraitGrade : int32_t {
    None = 0,
    Common = 1,
    UnCommon = 2,
    Rare = 3,
    Epic = 4,
    Legendary = 5,
    Mythic = 6,
    Exclusive = 7,
};
ENUM_NAMES(ETraitGrade, None, Common, UnCommon, Rare, Epic, Legendary, Mythic, Exclusive)

/// One row of SpecData_Trait.
struct TraitData {
    FIELDS(TraitData, Idx, Grade, StatType, NameLocalKey, DescLocalKey, LevelValue01, LevelValue02, LevelValue03,
        LevelValue04, LevelValue05, LevelValue06, LevelValue07, LevelValue08, LevelValue09, LevelValue10, LevelValue11,
        LevelValue12, LevelValue13, LevelValue14, LevelValue15, ExclusiveHeroIndex, ExclusiveSkillIndex, IconSpriteKey)

    int Idx = 0; // stored in the player's trait slots
    ETraitGrade Grade = ETraitGrade::None;
    EStatType StatType = EStatType::None;
    std::string NameLocalKey;
    std::string DescLocalKey;
    std::vector<float> LevelValue01;
    std::vector<float> LevelValue02;
    std::vector<float> LevelValue03;
    std::vector<float> LevelValue04;
    std::vector<float> LevelValue05;
    std::vector<float> LevelValue06;
    std::vector<float> LevelValue07;
    std::vector<float> LevelValue08;
    std::vector<float> LevelValue09;
    std::vector<float> LevelValue10;
    std::vector<float> LevelValue11;
    std::vector<float> LevelValue12;
    std::vector<float> LevelValue13;
    std::vector<float> LevelValue14;
    std::vector<float> LevelValue15;
    int ExclusiveHeroIndex = 0; // base hero of an Exclusive trait
    int ExclusiveSkillIndex = 0; // skill raised by a SkillUpgrade trait
    std::string IconSpriteKey;
};

/// The traits that roll into heroes' trait slots, with their values per slot level.
class SpecData_Trait final : public SpecTable<TraitData> {
    SPEC_DATA(SpecData_Trait)

    static constexpr int MIN_SLOT_LEVEL = 1;
    static constexpr int MAX_SLOT_LEVEL = 15;

    SpecRow<TraitData> GetData(int traitIdx) const { return _byIdx.Get(datas, traitIdx); }
    /// The values for a slot level clamped to 1 … 15; nullptr for a missing trait. Valid while the handle lives.
    static const std::vector<float>* GetLevelValues(const SpecRow<TraitData>& trait, int slotLevel)
    {
        if (!trait)
            return nullptr;
        const TraitData& row = *trait;
        const std::vector<float>* levels[]
            = { &row.LevelValue01, &row.LevelValue02, &row.LevelValue03, &row.LevelValue04, &row.LevelValue05,
                  &row.LevelValue06, &row.LevelValue07, &row.LevelValue08, &row.LevelValue09, &row.LevelValue10,
                  &row.LevelValue11, &row.LevelValue12, &row.LevelValue13, &row.LevelValue14, &row.LevelValue15 };
        const int level = slotLevel < MIN_SLOT_LEVEL ? MIN_SLOT_LEVEL
            : slotLevel > MAX_SLOT_LEVEL             ? MAX_SLOT_LEVEL
                                                     : slotLevel;
        return levels[level - 1];
    }
    /// A new list of the grade's traits, table order.
    std::vector<SpecRow<TraitData>> GetDatasByGrade(ETraitGrade grade) const
    {
        return datas.Where([&](const TraitData& row) { return row.Grade == grade; });
    }

private:
    mutable SpecDataIntIndex<TraitData> _byIdx { [](const TraitData& row) { return row.Idx; } };
};

} // namespace Morvane::Template
