#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Morvane::Template {

class EnemyEventChannel;
class IEnemy;
class UI_DungeonRetakeInfoView;
class WaveEventChannel;

/// Feeds the retake's panel: the stage and its timer from the wave channel, and the HP of the enemy the retake spawned
/// last, whom its every new spawn replaces; a bounty the player calls is not shown here.
class UI_DungeonRetakeInfoController final : public Engine::Component {
public:
    FIELDS(UI_DungeonRetakeInfoController, _view)

    void Setup();
    void UnTrackTarget();
    Engine::Ref<IEnemy> TargetEnemy() const { return _targetEnemy; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t& maxWave);
    void HandleWaveTimerUpdated(const float& remaining, const float& total);
    void HandleCountdownUpdated(const int32_t& seconds);
    void HandleEnemySpawned(const Engine::Ref<IEnemy>& enemy);
    void HandleEnemyDeath(const Engine::Ref<IEnemy>& enemy);
    void HandleTargetHpChanged(const int64_t& current, const int64_t& max);

    Engine::Ref<UI_DungeonRetakeInfoView> _view;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<IEnemy> _targetEnemy;
};

} // namespace Morvane::Template
