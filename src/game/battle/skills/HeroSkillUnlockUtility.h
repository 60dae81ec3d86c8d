#pragma once

#include <vector>

namespace Morvane::Template {

class SpecData_HeroLevel;
struct HeroDefData;

/// Which of a hero's skills exist at its level and how much its levels add to them; battle and screens share it.
namespace HeroSkillUnlockUtility {
bool IsSkillUnlocked(const SpecData_HeroLevel* specHeroLevel, int baseHeroIdx, int heroLevel, int skillIndex);
/// Adds every reached upgrade row of the skill whose parameters match `result` in length.
void AddHeroLevelSkillUpgrade(const SpecData_HeroLevel* specHeroLevel, int baseHeroIdx, int heroLevel, int skillIndex,
    std::vector<float>* result);
} // namespace HeroSkillUnlockUtility

/// Which skills a hero's information lists: some are hidden on evolved heroes.
namespace HeroSkillDisplayUtility {
inline constexpr int HiddenOnEvolvedSkillIndexes[] = { 100093 };
bool IsSkillVisible(const HeroDefData* heroData, int skillIndex);
/// The visible entries in order: the same list when all are visible.
std::vector<int> FilterVisibleSkills(const HeroDefData* heroData, const std::vector<int>& skillIndexes);
} // namespace HeroSkillDisplayUtility

} // namespace Morvane::Template
