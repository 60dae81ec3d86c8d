#pragma once

#include "engine/base/Random.h"
#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

/// The odds of the three lucky-draw types and a chance kept for callers; type 2 takes what A and B leave.
class LuckyDrawProbability {
public:
    FIELDS(LuckyDrawProbability, TypeAProbability, TypeBProbability, TypeCProbability, _luckyChance)

    float TypeAProbability = 0.1f;
    float TypeBProbability = 0.3f;
    float TypeCProbability = 0.6f; // not read

    float LuckyChance() const noexcept { return _luckyChance; }
    void LuckyChance(float value) noexcept { _luckyChance = value; }

    /// 0, 1 or 2 for a uniform draw `value` in [0, 1].
    int GetRandomGachaType(float value) const
    {
        if (value < TypeAProbability)
            return 0;
        return value < TypeAProbability + TypeBProbability ? 1 : 2;
    }
    int GetRandomGachaType() const { return GetRandomGachaType(Engine::Random::Shared().Value()); }

private:
    float _luckyChance = 0.1f;
};

} // namespace Morvane::Template
