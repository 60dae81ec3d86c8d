/*
 * Subscribes to life changes while enabled and restarts the hit effect whenever the sum of lives
 * and shield falls.
 */
#include "game/battle/rules/map/DoorHitEffectPlayer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {
REGISTER_COMPONENT(DoorHitEffectPlayer);

void DoorHitEffectPlayer::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
}

void DoorHitEffectPlayer::OnEnable()
{
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeChanged.Subscribe(this, &DoorHitEffectPlayer::HandleLifeChanged);
}

void DoorHitEffectPlayer::OnDisable()
{
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeChanged.Unsubscribe(this, &DoorHitEffectPlayer::HandleLifeChanged);
}

void DoorHitEffectPlayer::HandleLifeChanged(int32_t current, int32_t shield, int32_t)
{
    const int32_t total = current + shield;
    // Only the sum matters: 10 lives with 5 shield going to 10 with 3 is 15 to 13 and plays, while
    // 9 with 6 stays at 15 and does not. The value -1 means no report yet.
    const bool dropped = _lastTotal != -1 && total < _lastTotal;
    _lastTotal = total;
    if (!dropped || !_hitEffect)
        return;
    _hitEffect->SetActive(false);
    _hitEffect->SetActive(true);
}

} // namespace Morvane::Template
