/*
 * Numbers the currencies and lists their names for reflection. Every value is written out, so the
 * order of the lines does not decide a number.
 */
#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// What a currency is used for; the numbers are stored in tables and player data (42 is followed by 100, 102 by 200).
enum class ECurrencyType : int32_t {
    None = 0,
    Energy = 1,
    Gold = 2,
    // Stored data holds the number, not the name: if a new currency took 3 and Gem moved to 4, a
    // stored 3 would be read as the new currency.
    Gem = 3,
    PlayerExp = 4,
    GachaTicket = 5,
    HeroStone = 6,
    MissionPoint = 7,
    AwakeningPoint = 8,
    SevenMissionPoint = 9,
    MagicPassPoint = 10,
    RelicTicket = 11,
    PvPTicket = 12,
    PvPPoint = 13,
    PvPRankPoint = 14,
    SeasonSkinTicket = 15,
    SeasonSkinToken = 16,
    SeasonSkinTokenPremium = 17,
    AwakeningResetTicket = 18,
    // The five box tiers are consecutive, tier n being 18 + n: BoxTier03 is 18 + 3 = 21.
    BoxTier01 = 19,
    BoxTier02 = 20,
    BoxTier03 = 21,
    BoxTier04 = 22,
    BoxTier05 = 23,
    NormalAbility = 24,
    SpecialAbility = 25,
    AbilityStandUpgrade = 26,
    MagePoint = 27,
    SpecialEventGachaTicket = 28,
    SpecialEventMinigameTicket = 29,
    SpecialEventToken = 30,
    SpecialEventTokenPremium = 31,
    SpecialEventMissionPoint = 32,
    ImmortalStone = 33,
    ImmortalEventMissionPoint = 34,
    ImmortalDigCoin = 35,
    ImmortalDigOre = 36,
    ImmortalDigExp = 37,
    IdlePoint = 38,
    IdleCoin = 39,
    IdleGem = 40,
    HeroResetTicket = 41,
    // The end of the unbroken run from 0; 43 to 99 are not used here, nor are 103 to 199.
    IdleSpecialToken = 42,
    Coin = 100,
    MagicStone = 101,
    PvpBattlePoint = 102,
    // The three jackpots are consecutive too, number n being 199 + n: the second is 201.
    SpecialEventGachaMiniJackpot01 = 200,
    SpecialEventGachaMiniJackpot02 = 201,
    SpecialEventGachaMiniJackpot03 = 202,
};
// The names are repeated by hand, so an added, renamed or removed enumerator has to be changed in
// both lists.
ENUM_NAMES(ECurrencyType, None, Energy, Gold, Gem, PlayerExp, GachaTicket, HeroStone, MissionPoint, AwakeningPoint,
    SevenMissionPoint, MagicPassPoint, RelicTicket, PvPTicket, PvPPoint, PvPRankPoint, SeasonSkinTicket,
    SeasonSkinToken, SeasonSkinTokenPremium, AwakeningResetTicket, BoxTier01, BoxTier02, BoxTier03, BoxTier04,
    BoxTier05, NormalAbility, SpecialAbility, AbilityStandUpgrade, MagePoint, SpecialEventGachaTicket,
    SpecialEventMinigameTicket, SpecialEventToken, SpecialEventTokenPremium, SpecialEventMissionPoint, ImmortalStone,
    ImmortalEventMissionPoint, ImmortalDigCoin, ImmortalDigOre, ImmortalDigExp, IdlePoint, IdleCoin, IdleGem,
    HeroResetTicket, IdleSpecialToken, Coin, MagicStone, PvpBattlePoint, SpecialEventGachaMiniJackpot01,
    SpecialEventGachaMiniJackpot02, SpecialEventGachaMiniJackpot03)

} // namespace Morvane::Template
