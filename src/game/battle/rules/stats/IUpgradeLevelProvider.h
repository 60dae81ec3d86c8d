#pragma once

#include "game/tables/ingame/SpecData_InGameUpgrade.h"

namespace Morvane::Template {

/// Answers a slot's in-battle upgrade levels. The local player's in-battle model answers for the local slot; remote
/// slots register a tracker that follows the simulation. Implementers are Engine objects, kept through `Ref`.
class IUpgradeLevelProvider {
public:
    /// The current level of the upgrade, 1 when it was never upgraded.
    virtual int GetUpgradeLevel(EInGameUpgradeType type) const = 0;

protected:
    ~IUpgradeLevelProvider() = default;
};

} // namespace Morvane::Template
