/*
 * Defines what missions can count and links each such type to the MissionIdx that identifies a
 * mission. Code that knows only a type goes through ConvertType, which takes the type's first row
 * and returns its MissionIdx; code that already has a MissionIdx reads the row directly. The two
 * numbers are independent, so casting a type to int does not give a MissionIdx. Both lookups run
 * over the same rows, each through its own index.
 */
#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// What a mission counts; declared in this order, with Summon_21900 numbered 80.
enum class EMissionType : int32_t {
    None = 0,
    Login = 1,
    WatchAds = 2,
    PlayerLevel = 3,
    InAppPurchase = 4,
    PurchaseDailyShop = 5,
    GachaBox = 6,
    BossKill = 7,
    MonsterKill = 8,
    TryStage = 9,
    UseGem = 10,
    UseGold = 11,
    UseEnergy = 12,
    UpgradeHero = 13,
    UpgradeSpell = 14,
    UpgradeCommander = 15,
    SummonSpell = 16,
    UpgradeRelic = 17,
    GachaRelic = 18,
    // From here to Summon_21400 the values rise by one per hundred in the name, so Summon_20300 is
    // 19 + 2 = 21.
    Summon_20100 = 19,
    Summon_20200 = 20,
    Summon_20300 = 21,
    Summon_20400 = 22,
    Summon_20500 = 23,
    Summon_20600 = 24,
    Summon_20700 = 25,
    Summon_20800 = 26,
    Summon_20900 = 27,
    Summon_21000 = 28,
    Summon_21100 = 29,
    Summon_21200 = 30,
    Summon_21300 = 31,
    Summon_21400 = 32,
    PurchaseVIP = 33,
    PurchaseVVIP = 34,
    PurchaseReleasePass = 35,
    SeasonSkinGachaDraw = 36,
    WaveClear = 37,
    // The run does not carry on from Summon_21400: this is 38, not 33, and 21700 and 21900 jump
    // again. A summon type therefore has to be picked by name, not computed from the number in it.
    Summon_21500 = 38,
    Summon_21600 = 39,
    ClearInGameMission = 40,
    SummonHeroInOneGame = 41,
    MergeSpellInOneGame = 42,
    SellSpellInOneGame = 43,
    ReachMaxSummonLevel = 44,
    Summon_21700 = 45,
    Summon_21800 = 46,
    Summon_21900 = 80,
    // The explicit 47 is needed here: without it this entry would count on from Summon_21900 and
    // become 81.
    GameDistinctHero10 = 47,
    GameSummonHero12 = 48,
    GameMergeSpell100 = 49,
    GameSellSpell30 = 50,
    StageFail = 51,
    BountyFail = 52,
    AlchemyFail = 53,
    ThorHammerBreak = 54,
    GhostyEvolveFail = 55,
    GameFoxLiver40 = 56,
    ClearHardOneLife = 57,
    MythicAlchemyStreak3 = 58,
    GameFireLord3 = 59,
    GameFoxAscension = 60,
    BountyKill = 61,
    PvPFirstPlace = 62,
    ThorHammerReach16 = 63,
    ClearNightmare = 64,
    OwnAllHeroes = 65,
    PvPMasterTier = 66,
    SummonHeroTotal = 67,
    NoDamageClearAllDiff = 68,
    ElementRankFirstFire = 69,
    ElementRankFirstWater = 70,
    ElementRankFirstLightning = 71,
    ElementRankFirstAll = 72,
    PurchaseMagicPass = 73,
    PurchaseHeroSkinPass = 74,
    PlayFriendMatch = 75,
    PlayEventRoulette = 76,
    DrawEventGacha = 77,
    HeroLevelSum = 78,
    // Last in the list but not the highest value, as 80 is taken above; the first free number
    // after these is 81.
    RelicLevelSum = 79,
};
// Repeats the enumerators in the order of the enum, with Summon_21900 between Summon_21800 and
// GameDistinctHero10. A new type has to be added in both places.
ENUM_NAMES(EMissionType, None, Login, WatchAds, PlayerLevel, InAppPurchase, PurchaseDailyShop, GachaBox, BossKill,
    MonsterKill, TryStage, UseGem, UseGold, UseEnergy, UpgradeHero, UpgradeSpell, UpgradeCommander, SummonSpell,
    UpgradeRelic, GachaRelic, Summon_20100, Summon_20200, Summon_20300, Summon_20400, Summon_20500, Summon_20600,
    Summon_20700, Summon_20800, Summon_20900, Summon_21000, Summon_21100, Summon_21200, Summon_21300, Summon_21400,
    PurchaseVIP, PurchaseVVIP, PurchaseReleasePass, SeasonSkinGachaDraw, WaveClear, Summon_21500, Summon_21600,
    ClearInGameMission, SummonHeroInOneGame, MergeSpellInOneGame, SellSpellInOneGame, ReachMaxSummonLevel, Summon_21700,
    Summon_21800, Summon_21900, GameDistinctHero10, GameSummonHero12, GameMergeSpell100, GameSellSpell30, StageFail,
    BountyFail, AlchemyFail, ThorHammerBreak, GhostyEvolveFail, GameFoxLiver40, ClearHardOneLife, MythicAlchemyStreak3,
    GameFireLord3, GameFoxAscension, BountyKill, PvPFirstPlace, ThorHammerReach16, ClearNightmare, OwnAllHeroes,
    PvPMasterTier, SummonHeroTotal, NoDamageClearAllDiff, ElementRankFirstFire, ElementRankFirstWater,
    ElementRankFirstLightning, ElementRankFirstAll, PurchaseMagicPass, PurchaseHeroSkinPass, PlayFriendMatch,
    PlayEventRoulette, DrawEventGacha, HeroLevelSum, RelicLevelSum)

/// One row of SpecData_MissionDef.
struct MissionDefData {
    FIELDS(MissionDefData, Idx, MissionIdx, MissionType, LocalKey)

    int Idx = 0;
    int MissionIdx = 0; // used by every mission table and the player's mission scores
    // Several rows may share a type; lookups by type then see just the first, while the others
    // stay reachable by MissionIdx.
    EMissionType MissionType = EMissionType::None;
    std::string LocalKey; // takes the target value as its parameter
};

/// The mission definitions.
class SpecData_MissionDef final : public SpecTable<MissionDefData> {
    SPEC_DATA(SpecData_MissionDef)

    SpecRow<MissionDefData> GetMissionData(int missionIdx) const { return _byMissionIdx.Get(datas, missionIdx); }
    /// The first row of the type.
    SpecRow<MissionDefData> GetMissionData(EMissionType type) const { return _byMissionType.Get(datas, type); }
    /// The MissionIdx of the type's first row; 0 for a type without one.
    int ConvertType(EMissionType type) const
    {
        // The enum argument selects the overload that searches by type; an int would search by
        // MissionIdx instead.
        const SpecRow<MissionDefData> row = GetMissionData(type);
        // The row is tested before it is read, so a type without a row yields 0. Callers have to
        // treat 0 as no mission, since a row whose MissionIdx is 0 would look the same.
        return row ? row->MissionIdx : 0;
    }

private:
    mutable SpecDataIntIndex<MissionDefData> _byMissionIdx { [](const MissionDefData& row) { return row.MissionIdx; } };
    // Keyed by the enum itself, unlike the integer index above, so a type needs no cast on lookup.
    mutable SpecDataIndex<EMissionType, MissionDefData> _byMissionType { [](const MissionDefData& row) {
        return row.MissionType;
    } };
};

} // namespace Morvane::Template
