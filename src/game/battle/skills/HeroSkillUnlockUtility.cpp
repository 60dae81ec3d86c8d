/*
 * Answers from the hero level table whether a skill is unlocked and what its upgrades add, and
 * filters the skills shown for a hero. The table lookups are lenient: without a table or a
 * matching row a skill counts as unlocked and its parameters stay as they are.
 */
#include "game/battle/skills/HeroSkillUnlockUtility.h"

#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"

#include <algorithm>

namespace Morvane::Template {

bool HeroSkillUnlockUtility::IsSkillUnlocked(
    const SpecData_HeroLevel* specHeroLevel, int baseHeroIdx, int heroLevel, int skillIndex)
{
    if (!specHeroLevel)
        return true;
    // The first unlock row for the skill decides; later ones are not read.
    for (const auto& row : specHeroLevel->GetHeroLevelDataList(baseHeroIdx))
        if (row->SkillType == ESkillType::Unlock && row->SkillIdx == skillIndex)
            return heroLevel >= row->UnlockLevel;
    return true;
}

// Reached rows add up: {10, 2} with rows {1, 0} at level 3 and {2, 1} at level 5 becomes {11, 2}
// at hero level 4 and {13, 3} at level 5.
void HeroSkillUnlockUtility::AddHeroLevelSkillUpgrade(
    const SpecData_HeroLevel* specHeroLevel, int baseHeroIdx, int heroLevel, int skillIndex, std::vector<float>* result)
{
    if (!specHeroLevel || heroLevel < 1 || baseHeroIdx < 0 || !result || result->empty())
        return;
    for (const auto& row : specHeroLevel->GetHeroLevelDataList(baseHeroIdx)) {
        if (row->SkillType != ESkillType::SkillUpgrade || row->SkillIdx != skillIndex || row->UnlockLevel > heroLevel
            || row->SkillParameter.size() != result->size())
            continue;
        for (size_t i = 0; i < result->size(); ++i)
            (*result)[i] += row->SkillParameter[i];
    }
}

// A ParentIdx of 0 marks a hero that is not evolved, for which nothing is hidden.
bool HeroSkillDisplayUtility::IsSkillVisible(const HeroDefData* heroData, int skillIndex)
{
    if (!heroData || heroData->ParentIdx == 0)
        return true;
    return std::ranges::find(HiddenOnEvolvedSkillIndexes, skillIndex) == std::end(HiddenOnEvolvedSkillIndexes);
}

std::vector<int> HeroSkillDisplayUtility::FilterVisibleSkills(
    const HeroDefData* heroData, const std::vector<int>& skillIndexes)
{
    std::vector<int> visible;
    visible.reserve(skillIndexes.size());
    for (const int skill : skillIndexes)
        if (IsSkillVisible(heroData, skill))
            visible.push_back(skill);
    return visible;
}

} // namespace Morvane::Template
