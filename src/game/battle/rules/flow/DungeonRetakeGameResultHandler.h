#pragma once

#include "game/battle/rules/flow/GameResultHandler.h"

#include <cstdint>

namespace Morvane::Template {

class EnemyStatHandler;
class IEnemy;

/// The end of the mage-tower retake: it ends only through its dungeon flow, and its result popup also shows the
/// remaining HP of the last enemy the retake spawned (0 once it died). A bounty the player calls is not followed.
class DungeonRetakeGameResultHandler final : public GameResultHandler {
    FIELDS(DungeonRetakeGameResultHandler)

public:
    /// Whether a spawned enemy is the retake's own, whose HP the retake measures: not a bounty the player called.
    static bool IsRetakeTarget(const IEnemy& enemy);

    int64_t TargetRemainingHp() const noexcept { return _targetRemainingHp; }
    int64_t TargetMaxHp() const noexcept { return _targetMaxHp; }

    void HandleEnemySpawned(const Engine::Ref<IEnemy>& enemy);
    void HandleEnemyDeath(const Engine::Ref<IEnemy>& enemy);
    void HandleTargetHpChanged(int64_t current, int64_t max);

protected:
    EPopupType ResultPopupType() const override { return EPopupType::Popup_InGameDungeonResult_Retake; }
    int32_t ResultPopupDelayMs() const override { return 1500; }
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void OnResultPopupOpened(const Engine::Ref<PopupBase>& popup, bool isClear, EGameEndReason reason) override;

private:
    void ReleaseTarget();

    Engine::Ref<IEnemy> _targetEnemy;
    Engine::Ref<EnemyStatHandler> _targetStats;
    int64_t _targetRemainingHp = 0;
    int64_t _targetMaxHp = 0;
};

} // namespace Morvane::Template
