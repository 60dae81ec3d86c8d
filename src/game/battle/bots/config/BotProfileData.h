#pragma once

#include "engine/reflect/Reflect.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// A bot's play style.
enum class EBotPlayType { None = 0, Attack = 1, Support = 2, Balance = 3 };
ENUM_NAMES(EBotPlayType, None, Attack, Support, Balance)

struct HeroLevelEntry {
    int HeroIndex = 0;
    int Level = 1;
    FIELDS(HeroLevelEntry, HeroIndex, Level)
};

struct SpellLevelEntry {
    int SpellIndex = 0;
    int Level = 1;
    FIELDS(SpellLevelEntry, SpellIndex, Level)
};

/// One authored bot persona: how it shows itself and the levels it plays with.
struct BotProfileData {
    std::string _nickname = "Bot";
    int _playerLevel = 1;
    int _fakeRank = 0;
    int _intelligencePercent = 20;
    EBotPlayType _playType = EBotPlayType::None;
    std::string _avatar;
    std::vector<HeroLevelEntry> _heroLevels;
    std::vector<SpellLevelEntry> _spellLevels;
    std::vector<int> _preferredHeroIndices;
    FIELDS(BotProfileData, _nickname, _playerLevel, _fakeRank, _intelligencePercent, _playType, _avatar, _heroLevels,
        _spellLevels, _preferredHeroIndices)

    /// The first entry's level, at least 1; 1 without an entry.
    int GetHeroLevel(int heroIndex) const;
    int GetSpellLevel(int spellIndex) const;
};

} // namespace Morvane::Template
