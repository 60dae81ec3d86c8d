#pragma once

#include "game/tables/lobby/SpecData_MissionDef.h"

#include <set>
#include <vector>

namespace Morvane::Template {

/// The achievements of one match: counted from its start (gameplay) and yielded when it reaches its result.
class MatchAchievementCounter final {
public:
    static constexpr int DISTINCT_HERO_TARGET = 10;
    static constexpr int HERO_SUMMON_TARGET = 12;
    static constexpr int SPELL_MERGE_TARGET = 50;
    static constexpr int SPELL_SELL_TARGET = 30;
    static constexpr int FIRE_LORD_TARGET = 3;
    static constexpr int FOX_LIVER_TARGET = 40;
    static constexpr int MYTHIC_STREAK_TARGET = 3;

    void Reset();
    void AddHeroSummon(int rootHeroIdx);
    void AddSpellMerge() { ++_spellMergeCount; }
    void AddSpellSell() { ++_spellSellCount; }
    void AddFireLord() { ++_fireLordCount; }
    void AddNineTailMerge(int liverCount);
    /// True when the streak of mythic gambles won becomes exactly three.
    bool ApplyMythicGamble(bool success);
    /// Empties `achieved` and fills it with this match's achievements, in a fixed order.
    void CollectAchieved(std::vector<EMissionType>& achieved) const;

private:
    std::set<int> _distinctHeroes;
    int _heroSummonCount = 0;
    int _spellMergeCount = 0;
    int _spellSellCount = 0;
    int _fireLordCount = 0;
    int _mythicGambleStreak = 0;
    bool _foxLiverAchieved = false;
    bool _foxAscended = false;
};

} // namespace Morvane::Template
