/*
 * Copies the published hero and spell arrays into two maps at construction, after which lookups no
 * longer need the player record.
 */
#include "game/battle/rules/stats/RemotePlayerStatProvider.h"

#include "game/tables/hero/SpecData_HeroDef.h"
#include "simulation/state/RuntimePlayer.h"

#include <algorithm>

namespace Morvane::Template {

namespace {
void FillPairs(std::map<int, int>& target, const std::vector<int32_t>& keys, const std::vector<int32_t>& levels)
{
    // Keys 4, 7, 9 with levels 10, 20 store 4 as 10 and 7 as 20; the 9 is dropped, and as a spell
    // it then reads as level 1.
    const size_t count = std::min(keys.size(), levels.size());
    for (size_t i = 0; i < count; ++i)
        target[keys[i]] = levels[i];
}
} // namespace

RemotePlayerStatProvider::RemotePlayerStatProvider(
    const RuntimePlayer& player, std::shared_ptr<const SpecData_HeroDef> heroTable)
    : _heroTable(std::move(heroTable))
{
    FillPairs(_heroLevels, player.HeroIndices, player.HeroLevels);
    FillPairs(_spellLevels, player.SpellIndices, player.SpellLevels);
}

int RemotePlayerStatProvider::GetHeroLevel(int heroIndex) const
{
    // Only the requested index is mapped to its base hero. The stored keys stay as published, so a
    // level is found only if the record lists the base hero.
    const int baseHero = _heroTable ? _heroTable->GetBaseHeroIdx(heroIndex) : heroIndex;
    const auto found = _heroLevels.find(baseHero);
    return found == _heroLevels.end() ? 1 : found->second;
}

int RemotePlayerStatProvider::GetSpellLevel(int spellIndex) const
{
    const auto found = _spellLevels.find(spellIndex);
    return found == _spellLevels.end() ? 1 : found->second;
}

} // namespace Morvane::Template
