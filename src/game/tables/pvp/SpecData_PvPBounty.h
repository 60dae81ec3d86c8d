#pragma once

#include "game/tables/SpecTable.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// One row of SpecData_PvPBounty.
struct PvPBountyData {
    FIELDS(PvPBountyData, Idx, EnemyIndex, EnemyHealth, RewardIndex, RewardAmount, EnemySpeed, Timeout, CoolTime,
        Damage, BountyIcon)

    int Idx = 0;
    int EnemyIndex = 0;
    int EnemyHealth = 0;
    std::vector<int> RewardIndex;
    std::vector<int> RewardAmount; // parallel to RewardIndex
    float EnemySpeed = 0.0f;
    int Timeout = 0;
    int CoolTime = 0;
    int Damage = 0;
    std::string BountyIcon;
};

/// PvP bounties, summoned onto the player's own lane; found by scanning for Idx.
class SpecData_PvPBounty final : public SpecTable<PvPBountyData> {
    SPEC_DATA(SpecData_PvPBounty)
};

} // namespace Morvane::Template
