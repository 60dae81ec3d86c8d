#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// The kind of a reward index, resolved by the ranges of SpecData_RewardDef.
enum class ERewardType : int32_t {
    None = 0,
    Currency = 1,
    InGameCurrency = 2,
    Item = 3,
    Spell = 4,
    Hero = 5,
    Relic = 6,
    Profile = 7,
    CommanderSkin = 8,
    HeroSkin = 9,
};
ENUM_NAMES(ERewardType, None, Currency, InGameCurrency, Item, Spell, Hero, Relic, Profile, CommanderSkin, HeroSkin)

} // namespace Morvane::Template
