#pragma once

#include "engine/scene/Component.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// Inside an enemy's template: the enemy skills it brings, sent to the simulation when the view is linked.
class EnemySkillInjector final : public Engine::Component {
public:
    FIELDS(EnemySkillInjector, _skillIndices)

    static constexpr int32_t MaxSkillCount = 8;

    /// Sends the first eight indices for the entity; nothing without indices, a running game or a local player.
    void SendInjectCommand(Lockstep::EntityHandle entity) const;

private:
    std::vector<int32_t> _skillIndices;
};

} // namespace Morvane::Template
