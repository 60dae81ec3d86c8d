#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Morvane::Template {

class IHeroService;
class IPrefabService;
class PentagramEventChannel;

/// The pentagram's space beside the board: it shows the boss being prepared, holds the shamans' spawn points, and
/// maps positions between the simulation and the view, which is mirrored in X for the second player.
class PentagramSpaceController final : public Engine::Component {
public:
    FIELDS(PentagramSpaceController, _bossSpawnPoint, _shamanSpawnPoints, _areaHalfWidth)

    /// The shaman spawn point of that order; the space's own position for a missing one.
    glm::vec3 GetShamanSpawnPosition(int32_t order) const;
    /// The local player is the second one (zero-based index 1).
    bool IsMirrored() const;
    /// Within `_areaHalfWidth` of the space's centre, edges included.
    bool ContainsX(float worldX) const;
    /// A simulation position inside the space as the local player sees it.
    glm::vec3 ConvertShamanViewPosition(glm::vec3 simPosition) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePrepareStarted(const int32_t& targetBossWave, const int32_t& bossEnemyIndex);
    Engine::Task<> ShowBossAsync(int32_t bossEnemyIndex);
    Engine::Ref<IHeroService> HeroService() const;

    Engine::Ref<Engine::Node> _bossSpawnPoint;
    std::vector<Engine::Ref<Engine::Node>> _shamanSpawnPoints;
    float _areaHalfWidth = 8.0f; // world units
    Engine::Ref<PentagramEventChannel> _pentagramEventChannel;
    Engine::Ref<Engine::Node> _currentBossVisual;
    int32_t _currentBossIndex = -1;
};

} // namespace Morvane::Template
