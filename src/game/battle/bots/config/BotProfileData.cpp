#include "game/battle/bots/config/BotProfileData.h"

#include <algorithm>

namespace Morvane::Template {

const std::string& BotProfileData::NicknameFor(ELocalization language) const
{
    const auto local = _localNicknames.find(language);
    return local != _localNicknames.end() && !local->second.empty() ? local->second : _nickname;
}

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
