#pragma once

#include "engine/reflect/Reflect.h"

#include <vector>

namespace Morvane::Template {

/// How fast the pentagram boss heals for a number of living shamans.
struct RegenCoefficient {
    FIELDS(RegenCoefficient, ShamanCount, Coefficient)

    int ShamanCount = 0;
    float Coefficient = 0;
};

/// The pentagram boss's healing by the number of shamans that still stand.
struct PentagramRegenSetting {
    FIELDS(PentagramRegenSetting, _regenCoefficients)

    const std::vector<RegenCoefficient>& RegenCoefficients() const noexcept { return _regenCoefficients; }

    std::vector<RegenCoefficient> _regenCoefficients { { 0, 0.05f }, { 1, 0.45f }, { 2, 0.8f }, { 3, 1.1f } };
};

} // namespace Morvane::Template
