/*
 * Rolls a bot's bonus snapshot from the level ranges of its curve, drawing relics first, then
 * awakenings, then traits, all from one shared BotRandom. Each generator appends to parallel
 * arrays, where equal positions describe one item. Adding, removing or reordering a draw shifts
 * the results of those after it, so the same seed would then give another snapshot. The captain
 * skin is copied from the curve without a draw.
 */
#include "game/battle/bots/BotBonusGenerator.h"

#include "game/battle/bots/BotRandom.h"
#include "game/battle/bots/config/BotProfileCollection.h"
#include "game/battle/bots/config/BotProfileData.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_Trait.h"
#include "game/tables/stat/SpecData_TraitSlot.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

// Range leaves out its upper bound, hence the + 1: 3 to 5 calls Range(3, 6) and can give 3, 4 or
// 5. With 5 to 2 the call is Range(5, 6), which gives 5.
int Draw(BotRandom& random, int min, int max)
{
    return random.Range(min, std::max(min, max) + 1);
}

// The array is created with its first value, so a category that yields nothing stays unset rather
// than empty.
void Append(SlotBonusSnapshot::IntArray& array, int32_t value)
{
    if (!array)
        array.emplace();
    array->push_back(value);
}

void GenerateRelics(
    SlotBonusSnapshot& snapshot, const LevelRangeEntry& curve, SpecDataManager& specs, BotRandom& random)
{
    const auto relics = specs.GetSpecData<SpecData_Relic>();
    // Leaving here uses no draws, so a curve without relics also changes what the later generators
    // get from the same seed.
    if (curve.RelicLevelMax < 1 || !relics)
        return;
    for (const RelicData& relic : relics->datas) {
        const int level = Draw(random, curve.RelicLevelMin, curve.RelicLevelMax);
        // A level of 0 means the bot lacks this relic. With a range of 0 to 3, some relics are
        // left out, though each has used one draw.
        if (level <= 0)
            continue;
        Append(snapshot.RelicIndices, relic.RelicIdx);
        Append(snapshot.RelicLevels, level);
    }
}

// Types 1 to 4 stand for the curve's A to D ranges in that order. A type whose maximum is below 1
// is skipped before drawing, while a drawn level below 1 is dropped after using its draw.
void GenerateAwakenings(SlotBonusSnapshot& snapshot, const LevelRangeEntry& curve, BotRandom& random)
{
    const std::pair<int, int> ranges[]
        = { { curve.AwakeningAMin, curve.AwakeningAMax }, { curve.AwakeningBMin, curve.AwakeningBMax },
              { curve.AwakeningCMin, curve.AwakeningCMax }, { curve.AwakeningDMin, curve.AwakeningDMax } };
    for (int type = 1; type <= 4; ++type) {
        const auto [min, max] = ranges[type - 1];
        if (max < 1)
            continue;
        const int level = Draw(random, min, max);
        if (level < 1)
            continue;
        Append(snapshot.AwakeningTypes, type);
        Append(snapshot.AwakeningLevels, level);
    }
}

// Fills each slot of each persona hero with a drawn grade, then a trait of that grade, then a
// level. Without a persona, heroes, trait data or a usable range, nothing is drawn.
void GenerateTraits(SlotBonusSnapshot& snapshot, const LevelRangeEntry& curve, const BotProfileData* persona,
    SpecDataManager& specs, BotRandom& random)
{
    const auto traits = specs.GetSpecData<SpecData_Trait>();
    if (curve.TraitLevelMax <= 0 || curve.TraitGradeMax == ETraitGrade::None || !persona || persona->_heroLevels.empty()
        || !traits || traits->datas.empty())
        return;
    const auto slotTable = specs.GetSpecData<SpecData_TraitSlot>();
    const int slots = slotTable && slotTable->GetSlotCount() > 0 ? slotTable->GetSlotCount()
                                                                 : BotBonusGenerator::FALLBACK_TRAIT_SLOT_COUNT;
    // Grades start at 1 even if the curve's minimum is lower, and the maximum is lifted to the
    // minimum when it falls below it.
    const int gradeMin = std::max(1, static_cast<int>(curve.TraitGradeMin));
    const int gradeMax = std::max(gradeMin, static_cast<int>(curve.TraitGradeMax));
    std::vector<const TraitData*> pool;
    for (const HeroLevelEntry& hero : persona->_heroLevels) {
        for (int slot = 0; slot < slots; ++slot) {
            const auto grade = static_cast<ETraitGrade>(Draw(random, gradeMin, gradeMax));
            // The pool is rebuilt per slot from traits of the drawn grade that are open to all
            // heroes (index 0) or exclusive to this one. Traits already given aren't removed, so a
            // hero can get the same one twice.
            pool.clear();
            for (const TraitData& trait : traits->datas)
                if (trait.Grade == grade
                    && (trait.ExclusiveHeroIndex == 0 || trait.ExclusiveHeroIndex == hero.HeroIndex))
                    pool.push_back(&trait);
            // The slot stays empty, but its grade draw is already spent; the trait and level draws
            // don't happen.
            if (pool.empty())
                continue;
            const TraitData& trait = *pool[static_cast<size_t>(random.Range(0, static_cast<int32_t>(pool.size())))];
            // Clamped after the draw: a drawn 0 becomes 1 and a drawn 18 becomes 15.
            const int level = std::clamp(Draw(random, curve.TraitLevelMin, curve.TraitLevelMax), 1, 15);
            Append(snapshot.TraitHeroIndices, hero.HeroIndex);
            Append(snapshot.TraitSlotIndices, slot);
            Append(snapshot.TraitIndices, trait.Idx);
            Append(snapshot.TraitSlotLevels, level);
        }
    }
}

} // namespace

SlotBonusSnapshot BotBonusGenerator::Generate(const LevelRangeEntry& curve, const BotProfileData* persona,
    const std::shared_ptr<SpecDataManager>& specs, BotRandom& random)
{
    SlotBonusSnapshot snapshot;
    // Without tables, relics and traits are left out, while awakenings need just the curve and are
    // still rolled.
    if (specs)
        GenerateRelics(snapshot, curve, *specs, random);
    GenerateAwakenings(snapshot, curve, random);
    if (specs)
        GenerateTraits(snapshot, curve, persona, *specs, random);
    // Both skin arrays get one element, so the equipped index has a matching entry at level 1.
    if (curve.OverrideCommanderSkin && curve.CommanderSkinIdx > 0) {
        snapshot.CommanderSkinIndices = std::vector<int32_t> { curve.CommanderSkinIdx };
        snapshot.CommanderSkinLevels = std::vector<int32_t> { 1 };
        snapshot.EquippedCommanderSkinIdx = curve.CommanderSkinIdx;
    }
    return snapshot;
}

} // namespace Morvane::Template
