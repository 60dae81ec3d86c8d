#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// Every toast kind; the member name is the key of the toast's template.
enum class EToastType : int32_t {
    None = 0,
    Toast_Default = 1,
    Toast_Negative = 2,
    Toast_Boss = 3,
    Toast_Default02 = 4,
    Toast_BossClear = 5,
    Toast_Reward = 6,
    Toast_LevelUp = 7,
    Toast_Negative_NoneTouch = 8,
    Toast_Unlock_Hero = 9,
    Toast_Golden = 10,
    Toast_WaveStart = 11,
    Toast_HeroSummon = 14,
    Toast_SpellSummon_Epic = 15,
    Toast_SpellSummon_Legendary = 16,
    Toast_SpellSummon_Mythic = 17,
    Toast_GameStart = 18,
    Toast_SpellSummon_Legendary_Coop = 19,
    Toast_BanList = 20,
    Toast_PvPAttack = 21,
    Toast_IdleTowerAssigned = 22,
};
ENUM_NAMES(EToastType, None, Toast_Default, Toast_Negative, Toast_Boss, Toast_Default02, Toast_BossClear, Toast_Reward,
    Toast_LevelUp, Toast_Negative_NoneTouch, Toast_Unlock_Hero, Toast_Golden, Toast_WaveStart, Toast_HeroSummon,
    Toast_SpellSummon_Epic, Toast_SpellSummon_Legendary, Toast_SpellSummon_Mythic, Toast_GameStart,
    Toast_SpellSummon_Legendary_Coop, Toast_BanList, Toast_PvPAttack, Toast_IdleTowerAssigned)

} // namespace Morvane::Template
