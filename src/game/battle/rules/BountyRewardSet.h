#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>

namespace Morvane::Template {

/// Up to two rewards of a bounty: a reward index and an amount each.
struct BountyRewardSet {
    int32_t FirstIndex = 0;
    int32_t FirstAmount = 0;
    int32_t SecondIndex = 0;
    int32_t SecondAmount = 0;
    FIELDS(BountyRewardSet, FirstIndex, FirstAmount, SecondIndex, SecondAmount)
};

} // namespace Morvane::Template
