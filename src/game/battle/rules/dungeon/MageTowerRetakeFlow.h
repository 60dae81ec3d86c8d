#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "game/battle/rules/dungeon/DungeonFlowBase.h"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace Morvane::Template {

class DungeonHeroAutoSummoner;
class EnemyEventChannel;
class StatCalculator;
class VibeEventChannel;
class WaveEventChannel;

/// The mage-tower retake: one standing boss against the clock. As it begins every base hero the player owns is
/// summoned for free onto the authored cells and the camera gives a start shake; the match ends on the first stage
/// clear or life depletion.
class MageTowerRetakeFlow final : public DungeonFlowBase {
    FIELDS(MageTowerRetakeFlow, _autoSummonPlacementCells, _startVibeDelaySeconds, _startVibeStrength, _startVibeCount,
        _startVibeIntervalSeconds)

public:
    EDungeonType DungeonType() const override { return EDungeonType::MageTowerRetake; }
    Engine::Task<> Initialize(DungeonData dungeonData) override;
    /// Throws `std::invalid_argument` after subscribing when the match has no stat calculator.
    void Begin() override;
    void Cleanup() override;

    void HandleStageClear(bool isClear);
    void HandleLifeDepleted();

protected:
    void OnDestroy() override;

private:
    Engine::Task<> StartShakeAsync(Engine::CancellationToken token);

    Engine::Ref<StatCalculator> _statCalculator; // the match's, from the global services
    std::vector<glm::ivec2> _autoSummonPlacementCells;
    float _startVibeDelaySeconds = 2.0f;
    float _startVibeStrength = 2.5f;
    int _startVibeCount = 1;
    float _startVibeIntervalSeconds = 0.3f;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<VibeEventChannel> _vibeEventChannel;
    std::optional<Engine::CancellationSource> _autoSummonCts;
    Engine::Owned<DungeonHeroAutoSummoner> _autoSummoner;
};

} // namespace Morvane::Template
