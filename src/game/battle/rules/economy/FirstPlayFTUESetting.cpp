/*
 * Looks up scripted first-play values by summon count and by grade, answering −1 or false where
 * the lists hold nothing for the request.
 */
#include "game/battle/rules/economy/FirstPlayFTUESetting.h"

#include "game/player/models/UserTutorialModel.h"

namespace Morvane::Template {

bool FirstPlayFTUESetting::IsEligible(const UserTutorialModel& tutorialModel)
{
    return !tutorialModel.IsClearOrSkipped();
}

int FirstPlayFTUESetting::GetSpellIndex(int summonCount) const
{
    if (summonCount < 0 || summonCount >= static_cast<int>(_spellIndices.size()))
        return -1;
    return _spellIndices[size_t(summonCount)];
}

bool FirstPlayFTUESetting::TryGetGambleChancePercent(ESpellGrade grade, int attemptNumber, float& percent) const
{
    percent = 0.0f;
    for (const FirstPlayGambleChanceOverride& entry : _gambleChanceOverrides) {
        if (entry.SpellGrade != grade)
            continue;
        // The grade's first entry decides alone: with ApplyCount 3, attempt 3 gets its percent and
        // attempt 4 gets false.
        if (entry.ApplyCount < attemptNumber)
            return false;
        percent = entry.ApplyPercent;
        return true;
    }
    return false;
}

} // namespace Morvane::Template
