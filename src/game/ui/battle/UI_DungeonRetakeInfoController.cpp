/*
 * Passes wave and enemy events on to the panel's view and follows the HP of one enemy at a time.
 * The channels are fetched on creation, and their handlers are registered while the component is
 * enabled. A spawned retake target becomes the tracked enemy, whose HP event then drives the bar
 * until it dies, another target replaces it or the component is disabled. Without a view the
 * tracking still runs, but nothing is drawn.
 */
#include "game/ui/battle/UI_DungeonRetakeInfoController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/flow/DungeonRetakeGameResultHandler.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/battle/UI_DungeonRetakeInfoView.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_DungeonRetakeInfoController);

void UI_DungeonRetakeInfoController::OnCreate()
{
    // Without a hub both channels stay empty, and enabling then subscribes to nothing.
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _waveEventChannel = hub->GetEvent<WaveEventChannel>();
        _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    }
}

void UI_DungeonRetakeInfoController::OnStart()
{
    Setup();
}

void UI_DungeonRetakeInfoController::Setup()
{
    if (_view)
        _view->Setup();
}

void UI_DungeonRetakeInfoController::OnEnable()
{
    if (_waveEventChannel) {
        _waveEventChannel->OnWaveStart.Subscribe(this, &UI_DungeonRetakeInfoController::HandleWaveStart);
        _waveEventChannel->OnWaveTimerUpdated.Subscribe(this, &UI_DungeonRetakeInfoController::HandleWaveTimerUpdated);
        _waveEventChannel->OnCountdownUpdated.Subscribe(this, &UI_DungeonRetakeInfoController::HandleCountdownUpdated);
    }
    if (_enemyEventChannel) {
        _enemyEventChannel->OnSpawnEnemy.Subscribe(this, &UI_DungeonRetakeInfoController::HandleEnemySpawned);
        _enemyEventChannel->OnEnemyDeath.Subscribe(this, &UI_DungeonRetakeInfoController::HandleEnemyDeath);
    }
}

void UI_DungeonRetakeInfoController::OnDisable()
{
    if (_waveEventChannel) {
        _waveEventChannel->OnWaveStart.Unsubscribe(this, &UI_DungeonRetakeInfoController::HandleWaveStart);
        _waveEventChannel->OnWaveTimerUpdated.Unsubscribe(
            this, &UI_DungeonRetakeInfoController::HandleWaveTimerUpdated);
        _waveEventChannel->OnCountdownUpdated.Unsubscribe(
            this, &UI_DungeonRetakeInfoController::HandleCountdownUpdated);
    }
    if (_enemyEventChannel) {
        _enemyEventChannel->OnSpawnEnemy.Unsubscribe(this, &UI_DungeonRetakeInfoController::HandleEnemySpawned);
        _enemyEventChannel->OnEnemyDeath.Unsubscribe(this, &UI_DungeonRetakeInfoController::HandleEnemyDeath);
    }
    // The HP subscription sits on the enemy's stats rather than on a channel, so it has to be
    // dropped separately.
    UnTrackTarget();
}

void UI_DungeonRetakeInfoController::HandleWaveStart(const int32_t& stage, const int32_t&, const int32_t&)
{
    if (_view)
        _view->UpdateStageText(stage);
}

void UI_DungeonRetakeInfoController::HandleWaveTimerUpdated(const float& remaining, const float& total)
{
    if (!_view)
        return;
    _view->UpdateTimerText(remaining);
    _view->UpdateTimerSlider(remaining, total);
}

void UI_DungeonRetakeInfoController::HandleCountdownUpdated(const int32_t& seconds)
{
    if (_view)
        _view->UpdateCountdownText(seconds);
}

void UI_DungeonRetakeInfoController::UnTrackTarget()
{
    // A pooled enemy may be gone already; its handle then reads false.
    if (_targetEnemy)
        if (const auto stats = _targetEnemy->StatHandler())
            stats->OnHpChanged.Unsubscribe(this, &UI_DungeonRetakeInfoController::HandleTargetHpChanged);
    // Cleared even if the enemy or its stats are gone, so a second call finds no target and
    // changes nothing.
    _targetEnemy = {};
}

void UI_DungeonRetakeInfoController::HandleEnemySpawned(const Engine::Ref<IEnemy>& enemy)
{
    if (!enemy || !DungeonRetakeGameResultHandler::IsRetakeTarget(*enemy))
        return;
    // The old subscription goes first, so two enemies do not feed the bar together. A new target
    // without stats leaves nothing tracked.
    UnTrackTarget();
    const auto stats = enemy->StatHandler();
    if (!stats)
        return;
    _targetEnemy = enemy;
    stats->OnHpChanged.Subscribe(this, &UI_DungeonRetakeInfoController::HandleTargetHpChanged);
    // The starting values are pushed once here; otherwise the bar would keep what it showed before
    // until the next HP event.
    if (_view)
        _view->UpdateHp(stats->CurrentHp(), stats->MaxHp());
}

void UI_DungeonRetakeInfoController::HandleTargetHpChanged(const int64_t& current, const int64_t& max)
{
    if (_view)
        _view->UpdateHp(current, max);
}

void UI_DungeonRetakeInfoController::HandleEnemyDeath(const Engine::Ref<IEnemy>& enemy)
{
    // Identity is compared, not kind: the death of another enemy, even an earlier target, leaves
    // the bar alone.
    if (!enemy || !_targetEnemy || enemy.TryGet() != _targetEnemy.TryGet())
        return;
    const auto stats = _targetEnemy->StatHandler();
    // The maximum is read before UnTrackTarget empties the handle. With a maximum of 1000 the
    // panel ends on 0/1000; without stats it shows 0/0.
    const int64_t max = stats ? stats->MaxHp() : 0;
    UnTrackTarget();
    if (_view)
        _view->UpdateHp(0, max);
}

} // namespace Morvane::Template
