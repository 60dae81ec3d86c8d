#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

/// One step of a pass, shared by the pass tables: rows whose fields carry these names derive from it, the others
/// convert to it. A score reaches every step whose Score it equals or exceeds.
struct IPassData {
    FIELDS(
        IPassData, Idx, PassStep, Score, NormalRewardIndex, NormalRewardAmount, PremiumRewardIndex, PremiumRewardAmount)

    int Idx = 0;
    int PassStep = 0; // steps are shown in ascending order
    int Score = 0; // cumulative score at which the step is reached
    int NormalRewardIndex = 0; // free track
    int NormalRewardAmount = 0;
    int PremiumRewardIndex = 0; // the bought pass
    int PremiumRewardAmount = 0;
};

} // namespace Morvane::Template
