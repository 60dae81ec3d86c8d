/*
 * Keeps the tallies of the running match and compares them with fixed targets when asked. Counts
 * and flags only grow until Reset, except the mythic streak, which a failed gamble clears and
 * which is reported at once instead of through CollectAchieved.
 */
#include "game/services/missions/MatchAchievementCounter.h"

namespace Morvane::Template {

void MatchAchievementCounter::Reset()
{
    _distinctHeroes.clear();
    _heroSummonCount = _spellMergeCount = _spellSellCount = _fireLordCount = _mythicGambleStreak = 0;
    _foxLiverAchieved = _foxAscended = false;
}

void MatchAchievementCounter::AddHeroSummon(int rootHeroIdx)
{
    ++_heroSummonCount;
    _distinctHeroes.insert(rootHeroIdx);
}

void MatchAchievementCounter::AddNineTailMerge(int liverCount)
{
    // Any merge sets the ascension flag, but the liver goal looks at one merge alone: two merges
    // with 20 each do not reach 40.
    _foxAscended = true;
    if (liverCount >= FOX_LIVER_TARGET)
        _foxLiverAchieved = true;
}

bool MatchAchievementCounter::ApplyMythicGamble(bool success)
{
    if (!success) {
        _mythicGambleStreak = 0;
        return false;
    }
    ++_mythicGambleStreak;
    // Equality reports the streak once: the third win returns true and the fourth returns false.
    return _mythicGambleStreak == MYTHIC_STREAK_TARGET;
}

void MatchAchievementCounter::CollectAchieved(std::vector<EMissionType>& achieved) const
{
    // Leaves the tallies unchanged. Twelve summons of nine distinct heroes yield GameSummonHero12
    // but not GameDistinctHero10.
    achieved.clear();
    if (static_cast<int>(_distinctHeroes.size()) >= DISTINCT_HERO_TARGET)
        achieved.push_back(EMissionType::GameDistinctHero10);
    if (_heroSummonCount >= HERO_SUMMON_TARGET)
        achieved.push_back(EMissionType::GameSummonHero12);
    if (_spellMergeCount >= SPELL_MERGE_TARGET)
        achieved.push_back(EMissionType::GameMergeSpell100);
    if (_spellSellCount >= SPELL_SELL_TARGET)
        achieved.push_back(EMissionType::GameSellSpell30);
    if (_fireLordCount >= FIRE_LORD_TARGET)
        achieved.push_back(EMissionType::GameFireLord3);
    if (_foxLiverAchieved)
        achieved.push_back(EMissionType::GameFoxLiver40);
    if (_foxAscended)
        achieved.push_back(EMissionType::GameFoxAscension);
}

} // namespace Morvane::Template
