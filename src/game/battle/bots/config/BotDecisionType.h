#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

/// The kinds of bot decision; the value is also the decision's default priority (lower runs first).
enum class BotDecisionType {
    CrisisResponse = 0,
    Emote = 5,
    HeroInteraction = 10,
    SummonHero = 20,
    MergeSpell = 30,
    MoveHero = 40,
    MoveCaptain = 50,
    BountySummon = 55,
    BountySummonPvP = 56,
    PvpBattlePoint = 57,
    SummonSpell = 60,
    UpgradeHero = 62,
    UpgradeStat = 64,
    UpgradeSummonChance = 66,
    Gamble = 68,
    Membership = 70,
};
ENUM_NAMES(BotDecisionType, CrisisResponse, Emote, HeroInteraction, SummonHero, MergeSpell, MoveHero, MoveCaptain,
    BountySummon, BountySummonPvP, PvpBattlePoint, SummonSpell, UpgradeHero, UpgradeStat, UpgradeSummonChance, Gamble,
    Membership)

} // namespace Morvane::Template
