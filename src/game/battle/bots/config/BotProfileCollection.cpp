/*
 * Picks a persona for a user level and a curve entry for a player level, after Resolve has read
 * the collection from its asset if only a name was given. Both lookups try their own matching rule
 * first and fall back to the smallest level distance.
 */
#include "game/battle/bots/config/BotProfileCollection.h"

#include "engine/base/Random.h"
#include "game/battle/bots/config/BotAssetFile.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Morvane::Template {

BotProfileCollection BotProfileCollection::Resolve(
    const std::filesystem::path& contentRoot, const BotProfileCollection& collection)
{
    if (!collection._profiles.empty() || collection._collectionName.empty())
        return collection;
    return ReadBotAsset<BotProfileCollection>(
        contentRoot / ContentFolder / ("BotProfileCollection_" + collection._collectionName + ".json"));
}

std::optional<BotProfileData> BotProfileCollection::PickByUserLevel(int userLevel, Engine::Random* random) const
{
    if (_profiles.empty())
        return std::nullopt;
    const int level = std::max(1, userLevel);
    std::vector<const BotProfileData*> candidates;
    // With a tolerance of 2, level 10 accepts personas from 8 to 12, while level 1 accepts 1 to 3
    // because the lower bound stops at 1.
    for (const auto& profile : _profiles)
        if (profile._playerLevel >= std::max(1, level - _matchTolerance)
            && profile._playerLevel <= level + _matchTolerance)
            candidates.push_back(&profile);
    if (!candidates.empty()) {
        // A given random is the only one drawn from: the shared stream stays as it was.
        std::optional<Engine::Random> fresh;
        // Without a given random, the shared stream advances by one number, which seeds a
        // generator used for this pick alone.
        if (!random)
            fresh.emplace(Engine::Random::Shared().NextUInt32());
        Engine::Random& draw = random ? *random : *fresh;
        return *candidates[static_cast<size_t>(draw.Range(0, static_cast<int32_t>(candidates.size())))];
    }
    const BotProfileData* nearest = &_profiles.front();
    // The strict comparison keeps the earlier persona on a tie: for level 10, personas at 5 and 15
    // give whichever is listed first.
    for (const auto& profile : _profiles)
        if (std::abs(profile._playerLevel - level) < std::abs(nearest->_playerLevel - level))
            nearest = &profile;
    return *nearest;
}

LevelRangeEntry BotProfileCollection::ResolveCurve(int playerLevel) const
{
    if (_levelCurves.empty()) {
        // Fields not set here keep their defaults, so the relic, trait and awakening ranges stay
        // at zero or None.
        LevelRangeEntry builtIn;
        builtIn.HeroMin = builtIn.HeroMax = builtIn.SpellMin = builtIn.SpellMax = 1;
        builtIn.IntelligencePercent = 20;
        return builtIn;
    }
    const LevelRangeEntry* below = nullptr;
    // Entries need no sorting: thresholds 20, 1 and 10 with level 15 select 10. Of equal
    // thresholds the first stays.
    for (const auto& entry : _levelCurves)
        if (entry.ThresholdLevel <= playerLevel && (!below || entry.ThresholdLevel > below->ThresholdLevel))
            below = &entry;
    if (below)
        return *below;
    // Reached only when every threshold lies above the level, so the nearest is also the lowest.
    const LevelRangeEntry* nearest = &_levelCurves.front();
    for (const auto& entry : _levelCurves)
        if (std::abs(entry.ThresholdLevel - playerLevel) < std::abs(nearest->ThresholdLevel - playerLevel))
            nearest = &entry;
    return *nearest;
}

} // namespace Morvane::Template
