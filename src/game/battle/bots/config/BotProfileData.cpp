/*
 * Finds hero and spell levels by scanning the persona's entries in order; a later duplicate index
 * has no effect, and an authored level of 0 reads as 1.
 */
#include "game/battle/bots/config/BotProfileData.h"

#include <algorithm>

namespace Morvane::Template {

int BotProfileData::GetHeroLevel(int heroIndex) const
{
    for (const auto& entry : _heroLevels)
        if (entry.HeroIndex == heroIndex)
            return std::max(1, entry.Level);
    return 1;
}

int BotProfileData::GetSpellLevel(int spellIndex) const
{
    for (const auto& entry : _spellLevels)
        if (entry.SpellIndex == spellIndex)
            return std::max(1, entry.Level);
    return 1;
}

} // namespace Morvane::Template
