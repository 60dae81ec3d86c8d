/*
 * Follows the HP of one enemy at a time and hands the last known values to the retake's result
 * popup. A qualifying spawn replaces the target, HP events update the two stored numbers, and the
 * target's death sets the remaining HP to 0. The numbers outlive the target, so the popup can
 * still read them after it is released.
 */
#include "game/battle/rules/flow/DungeonRetakeGameResultHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/ui/battle/UI_DungeonRetakeResultPopupController.h"
#include "lockstep/Frame.h"
#include "simulation/state/BountyComponent.h"

namespace Morvane::Template {
REGISTER_COMPONENT(DungeonRetakeGameResultHandler);

bool DungeonRetakeGameResultHandler::IsRetakeTarget(const IEnemy& enemy)
{
    // Without a predicted frame the bounty check cannot be made, and the enemy counts as a target.
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    return !frame || !frame->Has<BountyComponent>(enemy.EntityRef());
}

// Does not call the base version, so stage clear and life depletion do not end the match through
// this handler.
void DungeonRetakeGameResultHandler::RegisterEvent()
{
    if (!_enemyEventChannel)
        return;
    _enemyEventChannel->OnSpawnEnemy.Subscribe(this, &DungeonRetakeGameResultHandler::HandleEnemySpawned);
    _enemyEventChannel->OnEnemyDeath.Subscribe(this, &DungeonRetakeGameResultHandler::HandleEnemyDeath);
}

void DungeonRetakeGameResultHandler::UnRegisterEvent()
{
    if (_enemyEventChannel) {
        _enemyEventChannel->OnSpawnEnemy.Unsubscribe(this, &DungeonRetakeGameResultHandler::HandleEnemySpawned);
        _enemyEventChannel->OnEnemyDeath.Unsubscribe(this, &DungeonRetakeGameResultHandler::HandleEnemyDeath);
    }
    ReleaseTarget();
}

void DungeonRetakeGameResultHandler::ReleaseTarget()
{
    if (_targetStats)
        _targetStats->OnHpChanged.Unsubscribe(this, &DungeonRetakeGameResultHandler::HandleTargetHpChanged);
    _targetStats = {};
    _targetEnemy = {};
}

void DungeonRetakeGameResultHandler::HandleEnemySpawned(const Engine::Ref<IEnemy>& enemy)
{
    if (!enemy || !IsRetakeTarget(*enemy))
        return;
    // The old target must be unsubscribed first, or its HP changes would keep overwriting the new
    // target's numbers.
    ReleaseTarget();
    _targetEnemy = enemy;
    _targetStats = enemy->StatHandler();
    if (!_targetStats)
        return;
    _targetStats->OnHpChanged.Subscribe(this, &DungeonRetakeGameResultHandler::HandleTargetHpChanged);
    // Read at once because the event reports only later changes; an enemy that is never hit still
    // shows its full HP.
    _targetRemainingHp = _targetStats->CurrentHp();
    _targetMaxHp = _targetStats->MaxHp();
}

void DungeonRetakeGameResultHandler::HandleEnemyDeath(const Engine::Ref<IEnemy>& enemy)
{
    // Compares object identity, so the death of a bounty or of a replaced target changes nothing.
    if (!_targetEnemy || enemy.TryGet() != _targetEnemy.TryGet())
        return;
    // The maximum is kept, so a killed target of 5000 HP is shown as 0 of 5000.
    _targetRemainingHp = 0;
    ReleaseTarget();
}

void DungeonRetakeGameResultHandler::HandleTargetHpChanged(int64_t current, int64_t max)
{
    _targetRemainingHp = current;
    _targetMaxHp = max;
}

void DungeonRetakeGameResultHandler::OnResultPopupOpened(
    const Engine::Ref<PopupBase>& popup, bool isClear, EGameEndReason reason)
{
    if (auto* retake = dynamic_cast<UI_DungeonRetakeResultPopupController*>(popup.TryGet()))
        retake->SetTargetResult(_targetRemainingHp, _targetMaxHp);
    GameResultHandler::OnResultPopupOpened(popup, isClear, reason);
}

} // namespace Morvane::Template
