#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

/// The retake's time limit and the skill speed factor its heroes fight with.
struct DungeonRetakeSetting {
    FIELDS(DungeonRetakeSetting, _timeLimit, _skillAccelMultiplier)

    float TimeLimit() const noexcept { return _timeLimit; }
    float SkillAccelMultiplier() const noexcept { return _skillAccelMultiplier; }

    float _timeLimit = 60.0f; // seconds
    float _skillAccelMultiplier = 2.0f;
};

} // namespace Morvane::Template
