#pragma once

#include "engine/reflect/Reflect.h"

#include <vector>

namespace Morvane::Template {

/// The waves whose boss the pentagram challenge is fought against.
struct PentagramBossSetting {
    FIELDS(PentagramBossSetting, _bossWaves)

    const std::vector<int>& BossWaves() const noexcept { return _bossWaves; }

    std::vector<int> _bossWaves { 20, 40, 60, 80 };
};

} // namespace Morvane::Template
