#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotProfileData.h"
#include "game/tables/stat/SpecData_Trait.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Random;
}

namespace Morvane::Template {

/// What a bot of a level may carry: the ranges its generated bonuses are drawn from and whether it wears a random
/// picture and frame. The hero, spell, preferred-hero and intelligence fields are notes for the author.
struct LevelRangeEntry {
    int ThresholdLevel = 0;
    int HeroMin = 0;
    int HeroMax = 0;
    int SpellMin = 0;
    int SpellMax = 0;
    int PreferredHeroCount = 0;
    int IntelligencePercent = 0;
    int RelicLevelMin = 0;
    int RelicLevelMax = 0;
    ETraitGrade TraitGradeMin = ETraitGrade::None;
    ETraitGrade TraitGradeMax = ETraitGrade::None;
    int TraitLevelMin = 0;
    int TraitLevelMax = 0;
    int AwakeningAMin = 0;
    int AwakeningAMax = 0;
    int AwakeningBMin = 0;
    int AwakeningBMax = 0;
    int AwakeningCMin = 0;
    int AwakeningCMax = 0;
    int AwakeningDMin = 0;
    int AwakeningDMax = 0;
    bool OverrideCommanderSkin = false;
    int CommanderSkinIdx = 0;
    bool UseRandomProfile = false;
    bool UseRandomFrame = false;
    FIELDS(LevelRangeEntry, ThresholdLevel, HeroMin, HeroMax, SpellMin, SpellMax, PreferredHeroCount,
        IntelligencePercent, RelicLevelMin, RelicLevelMax, TraitGradeMin, TraitGradeMax, TraitLevelMin, TraitLevelMax,
        AwakeningAMin, AwakeningAMax, AwakeningBMin, AwakeningBMax, AwakeningCMin, AwakeningCMax, AwakeningDMin,
        AwakeningDMax, OverrideCommanderSkin, CommanderSkinIdx, UseRandomProfile, UseRandomFrame)
};

/// The bot personas a co-op bot match draws from, matched to the player's level within a tolerance, with what
/// bots of each level may carry and wear. A data asset under the content's bot settings, referred to by its name:
/// every match start that falls back to a bot draws from the one asset.
struct BotProfileCollection {
    /// Folder of the collection assets under the content root.
    static constexpr std::string_view ContentFolder = "settings/bots";

    std::string _collectionName;
    std::vector<BotProfileData> _profiles;
    /// Notes for the author, not read by the game.
    std::vector<std::string> _nicknamePool;
    std::string _specBotNickname;
    std::vector<LevelRangeEntry> _levelCurves;
    std::vector<int> _profileList; // pictures a persona may wear
    std::vector<int> _frameList; // frames a persona may wear
    int _matchTolerance = 2;
    FIELDS(BotProfileCollection, _collectionName, _profiles, _nicknamePool, _specBotNickname, _levelCurves, _profileList, _frameList,
        _matchTolerance)

    /// The collection as given when it holds personas or names no asset; else the asset
    /// `BotProfileCollection_<name>.json` of the folder. Throws when that cannot be read.
    static BotProfileCollection Resolve(const std::filesystem::path& contentRoot, const BotProfileCollection& collection);

    /// The entry of the greatest threshold not above the level; when all are above it, the nearest; with no
    /// entries, the built-in one.
    LevelRangeEntry ResolveCurve(int playerLevel) const;

    /// A persona within the tolerance of the level (at least 1), drawn at random; else the nearest level, the first
    /// on ties, without a draw; none without personas.
    std::optional<BotProfileData> PickByUserLevel(int userLevel, Engine::Random* random) const;
};

} // namespace Morvane::Template
