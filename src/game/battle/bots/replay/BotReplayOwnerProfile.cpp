/*
 * Copies an owner's parallel index and level arrays into maps on construction and answers level
 * lookups from those maps. Later changes to the owner's arrays therefore don't show here, while
 * the bonus snapshot stays shared with the owner. Hero lookups go through the hero table first;
 * spell lookups use the index as given.
 */
#include "game/battle/bots/replay/BotReplayOwnerProfile.h"

#include "game/battle/bots/replay/BotReplayOwnerData.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

void FillLevels(
    std::map<int, int>& levels, const BotReplayOwnerData::IntArray& indices, const BotReplayOwnerData::IntArray& values)
{
    if (!indices || !values)
        return;
    const size_t count = std::min(indices->size(), values->size());
    // An index listed twice keeps its last level, and levels below 1 are raised: 4 with level 0 is
    // stored as 1, and a later 4 with level 6 replaces it.
    for (size_t i = 0; i < count; ++i)
        levels[(*indices)[i]] = std::max(1, (*values)[i]);
}

int LevelOf(const std::map<int, int>& levels, int index)
{
    const auto found = levels.find(index);
    return found == levels.end() ? 1 : found->second;
}

} // namespace

BotReplayOwnerProfile::BotReplayOwnerProfile(
    const BotReplayOwnerData& owner, std::shared_ptr<SpecData_HeroDef> specHeroDef)
    : _specHeroDef(std::move(specHeroDef))
    , _nickname(owner.Nickname)
    , _level(owner.Level)
    , _bonusSnapshot(owner.Bonus)
{
    FillLevels(_heroLevels, owner.HeroIndices, owner.HeroLevels);
    FillLevels(_spellLevels, owner.SpellIndices, owner.SpellLevels);
}

int BotReplayOwnerProfile::GetHeroLevel(int heroIndex) const
{
    // Without the hero table the index is looked up unchanged, so a hero listed only under its
    // base index reads 1.
    return LevelOf(_heroLevels, _specHeroDef ? _specHeroDef->GetBaseHeroIdx(heroIndex) : heroIndex);
}

int BotReplayOwnerProfile::GetSpellLevel(int spellIndex) const
{
    return LevelOf(_spellLevels, spellIndex);
}

} // namespace Morvane::Template
