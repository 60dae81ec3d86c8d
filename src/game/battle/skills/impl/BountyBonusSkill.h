#pragma once

#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/core/effects/EEffectType.h"

#include <cstdint>

namespace Morvane::Template {

class BountyEventChannel;
struct BountyRewardSet;

/// When a bounty of the local user is killed, a chance of its rewards once more, scaled by a multiplier. Values:
/// 0 chance in percent, 1 reward multiplier (the bonus is multiplier - 1 times each reward).
class BountyBonusSkill final : public PassiveSkillBase {
public:
    FIELDS(BountyBonusSkill, _bonusEffectType)

    bool TryGrantBonus(int rewardIndex, int rewardAmount) const;
    void SpawnBonusEffect();
    void GrantBonusReward(int rewardIndex, int64_t bonusAmount) const;

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void HandleBountyKilled(const int32_t& bountyIdx, const int32_t& lane, const BountyRewardSet& rewards);

    EEffectType _bonusEffectType = EEffectType::None;
    float _chance = 0.0f;
    float _multiplier = 0.0f;
    Engine::Ref<BountyEventChannel> _bountyEventChannel;
    Engine::Ref<Engine::Node> _ownerTransform;
};

} // namespace Morvane::Template
