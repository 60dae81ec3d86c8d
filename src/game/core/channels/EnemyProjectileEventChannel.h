#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace Morvane::Template {

class IUnit;

/// A projectile an enemy asks to fire.
struct EnemyProjectileData {
    std::string PrefabKey; // object-template key of the projectile
    glm::vec3 SpawnPosition {};
    glm::vec3 Direction {};
    int64_t Damage = 0;
    float Speed = 0;
    Engine::Ref<IUnit> Owner; // the unit that fired it
};

/// Enemy projectile requests.
class EnemyProjectileEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<EnemyProjectileData> OnProjectileRequested;

    void RequestProjectile(const EnemyProjectileData& data) const { OnProjectileRequested.Raise(data); }
};

} // namespace Morvane::Template
