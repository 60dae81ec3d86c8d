#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

#include <vector>

namespace Morvane::Template {

/// What a persona's play style changes: an attack bot fields heroes sooner and more eagerly, a support bot fields
/// only its support heroes, up to a cap, and keeps their spells. Balance and no play type change nothing. These
/// values have no first-play twins: a first match plays without a play type.
class PlayTypeDecisionParameters final : public BotDecisionParametersBase {
public:
    float _attackSummonCooldownMultiplier = 0.5f;
    /// The hero summon decision's priority for an attack bot, used when 0 or more.
    int _attackSummonPriority = 6;
    std::vector<int> _supportHeroIndices;
    /// Spells a support bot never merges or sells.
    std::vector<int> _supportSpellIndices;
    int _maxSupportHeroCount = 2;
    FIELDS(PlayTypeDecisionParameters, _attackSummonCooldownMultiplier, _attackSummonPriority, _supportHeroIndices,
        _supportSpellIndices, _maxSupportHeroCount)

    std::string DisplayName() const override { return "Play Type (봇 성향)"; }
    std::string DisplaySummary() const override
    {
        return "공격형: 영웅 소환 대기 시간이 짧고 소환을 먼저 판단한다.\n"
               "지원형: 지정한 지원 영웅만 소환하고, 그 재료 주술은 합성하거나 팔지 않는다.\n"
               "균형형: 기본 판단을 그대로 따른다.";
    }

    float AttackSummonCooldownMultiplier() const { return _attackSummonCooldownMultiplier; }
    int AttackSummonPriority() const { return _attackSummonPriority; }
    const std::vector<int>& SupportHeroIndices() const { return _supportHeroIndices; }
    const std::vector<int>& SupportSpellIndices() const { return _supportSpellIndices; }
    int MaxSupportHeroCount() const { return _maxSupportHeroCount; }
};

} // namespace Morvane::Template
