#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/DebuffInfo.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class IEnemy;

/// What a skill or an attack asks the projectile launcher to fire.
struct ProjectileRequest {
    std::string ProjectileKey; // object template key
    glm::vec3 SpawnPosition { 0.0f };
    glm::vec3 Direction { 0.0f }; // the projectile normalises it; its length matters for arcs
    DamageInfo DamageInfo;
    bool IsLocal = false; // this client's projectile applies its hits
    // Kind-specific parameters; shared, so they outlive the skill that fired.
    std::shared_ptr<const std::vector<float>> Values;
    DebuffInfo DebuffInfo;
    int MaxHitCount = 0; // below 1 keeps the template's limit
    int SkillIndex = 0; // 0 or less: not synchronised
    bool ExtraFlag = false; // bit 23 of the id
    int ExtraValue = 0; // low two bits travel in bits 21 and 22 of the id
    bool TriggerProbabilityOnHit = false;
    Engine::Ref<IEnemy> HomingTarget;
    std::string ChildProjectileKey;
};

} // namespace Morvane::Template
