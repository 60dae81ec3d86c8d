#pragma once

#include "engine/base/Object.h"
#include "game/battle/rules/stats/IUpgradeLevelProvider.h"

#include <map>

namespace Morvane::Template {

/// In-battle upgrade levels of a remote slot. Its owner fills it from the simulation when the slot is registered and
/// on every upgrade change of that slot.
class SlotUpgradeLevelTracker final : public Engine::Object, public IUpgradeLevelProvider {
public:
    /// Stores levels above 0 only.
    void SetUpgradeLevel(EInGameUpgradeType type, int level);
    /// The stored level, or 1.
    int GetUpgradeLevel(EInGameUpgradeType type) const override;

private:
    std::map<EInGameUpgradeType, int> _levels;
};

} // namespace Morvane::Template
