#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

#include <vector>

namespace Morvane::Template {

/// Tuning of the hero summon decision: the only heroes the bot considers, with their weights.
class SummonHeroDecisionParameters final : public BotDecisionParametersBase {
public:
    /// Which free cell the bot has in mind for a new hero.
    enum class PlacementStrategy { FrontRow = 0, BackRow = 1, Random = 2, Spread = 3 };

    /// A hero the bot may field, and how much it wants it.
    struct HeroPreference {
        int _heroIndex = 0;
        int _weight = 50;
        FIELDS(HeroPreference, _heroIndex, _weight)

        int HeroIndex() const { return _heroIndex; }
        int Weight() const { return _weight; }
    };

    /// Empty: the bot never fields a hero, unless it plays as support.
    std::vector<HeroPreference> _heroPreferences;
    PlacementStrategy _strategy = PlacementStrategy::FrontRow;
    float _summonCooldown = 0.5f; // seconds
    std::vector<HeroPreference> _firstPlayHeroPreferences;
    PlacementStrategy _firstPlayStrategy = PlacementStrategy::FrontRow;
    float _firstPlaySummonCooldown = 0.5f;
    FIELDS(SummonHeroDecisionParameters, _heroPreferences, _strategy, _summonCooldown, _firstPlayHeroPreferences,
        _firstPlayStrategy, _firstPlaySummonCooldown)

    std::string DisplayName() const override { return "Summon Hero (영웅 소환)"; }
    std::string DisplaySummary() const override
    {
        return "선호 목록의 영웅만 소환한다. 재료 주술이 다 모이면 가중치로 고른다.\n목록이 비어 있으면 영웅을 "
               "소환하지 "
               "않는다 (지원형은 지원 영웅을 소환한다).";
    }

    const std::vector<HeroPreference>& HeroPreferences() const
    {
        return Pick(_heroPreferences, _firstPlayHeroPreferences);
    }
    PlacementStrategy Strategy() const { return Pick(_strategy, _firstPlayStrategy); }
    float SummonCooldown() const { return Pick(_summonCooldown, _firstPlaySummonCooldown); }
};
ENUM_NAMES(SummonHeroDecisionParameters::PlacementStrategy, FrontRow, BackRow, Random, Spread)

} // namespace Morvane::Template
