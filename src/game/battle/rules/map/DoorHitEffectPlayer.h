#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class EnemyEventChannel;

/// Flashes the goal whenever lives or shield drop: the hit effect object is switched off and on, so that its
/// effect starts over. The first report after creation only primes the total.
class DoorHitEffectPlayer final : public Engine::Component {
    FIELDS(DoorHitEffectPlayer, _hitEffect)

public:
    void HandleLifeChanged(int32_t current, int32_t shield, int32_t max);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Node> _hitEffect;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    int32_t _lastTotal = -1;
};

} // namespace Morvane::Template
