#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"

namespace Morvane::Template {

class EffectEventChannel;
class EnemyEventChannel;
class IEnemy;

/// Marks every enemy's appearance in a dungeon with an effect at its feet; `None` turns it off.
class DungeonBossSpawnEffectView final : public Engine::Component {
    FIELDS(DungeonBossSpawnEffectView, _spawnEffectType)

public:
    void HandleEnemySpawned(const Engine::Ref<IEnemy>& enemy);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EEffectType _spawnEffectType = EEffectType::Effect_BossSpawn;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
};

} // namespace Morvane::Template
