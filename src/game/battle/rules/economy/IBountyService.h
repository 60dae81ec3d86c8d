#pragma once

#include "lockstep/EntityHandle.h"

namespace Morvane::Template {

struct BountyData;
struct PvPBountyData;

/// Bounties of the battle: summoning them, following the simulation's bounty enemies and paying their kills. A
/// scene service; the enemy callbacks forward the simulation's events to it.
class IBountyService {
public:
    /// `globalPlayerIndex` is the zero-based slot that summons.
    virtual void SpawnBounty(const BountyData& row, int groupIndex, int globalPlayerIndex) = 0;
    virtual void SpawnBountyPvP(const PvPBountyData& row, int globalPlayerIndex) = 0;
    virtual void TryRegisterBountyEntity(Lockstep::EntityHandle entity) = 0;
    virtual void OnEnemyDied(Lockstep::EntityHandle entity, int playerIndex) = 0;
    virtual void OnBountyTimedOut(Lockstep::EntityHandle entity, int bountyIdx, int playerIndex) = 0;
    virtual void OnBountyCooldownStarted(int playerIndex, float coolTime) = 0;
    virtual void RestoreFromSnapshot() = 0;
    virtual void Clear() = 0;

protected:
    ~IBountyService() = default;
};

} // namespace Morvane::Template
