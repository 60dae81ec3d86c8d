#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/patterns/IFactory.h"

namespace Morvane::Template {

class IPrefabService;
class IPoolService;

/// Makes enemy views from their object templates through the pool, keyed by the enemy index in decimal.
class EnemyFactory final : public Engine::Object, public IFactory<IEnemy> {
public:
    static constexpr const char* Label = "Enemy";

    /// Enemy templates are keyed by their bare names: their folder becomes a catalogue kind of its own.
    EnemyFactory(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService);

    Engine::Task<Engine::Ref<IEnemy>> CreateAsync(std::string key, Engine::Ref<Engine::Node> parent) override;
    void Release(const std::string& key, const Engine::Ref<IEnemy>& item) override;

private:
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
};

} // namespace Morvane::Template
