/*
 * Listens for enemy spawns while enabled and answers each with a request on the effect channel at
 * the enemy's position. Both channels come from the event hub in OnEnable; without an enemy
 * channel nothing is subscribed and no effect appears.
 */
#include "game/battle/rules/dungeon/DungeonBossSpawnEffectView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {
REGISTER_COMPONENT(DungeonBossSpawnEffectView);

void DungeonBossSpawnEffectView::OnEnable()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
        _effectEventChannel = hub->GetEvent<EffectEventChannel>();
    }
    if (_enemyEventChannel)
        _enemyEventChannel->OnSpawnEnemy.Subscribe(this, &DungeonBossSpawnEffectView::HandleEnemySpawned);
}

void DungeonBossSpawnEffectView::OnDisable()
{
    // Uses the channel kept since OnEnable rather than asking the hub again, so the handler leaves
    // the same object it joined.
    if (_enemyEventChannel)
        _enemyEventChannel->OnSpawnEnemy.Unsubscribe(this, &DungeonBossSpawnEffectView::HandleEnemySpawned);
}

void DungeonBossSpawnEffectView::HandleEnemySpawned(const Engine::Ref<IEnemy>& enemy)
{
    if (_spawnEffectType == EEffectType::None || !_effectEventChannel || !enemy)
        return;
    // An enemy without a node has no position to show the effect at and is passed over.
    const Engine::Ref<Engine::Node> transform = enemy->GetTransform();
    if (transform)
        _effectEventChannel->SpawnEffect(_spawnEffectType, transform->Position(), {});
}

} // namespace Morvane::Template
