#pragma once

#include <map>
#include <memory>
#include <vector>

namespace Morvane::Template {

class BotContext;
class SpecData_HeroDef;
class SummonHeroDecisionParameters;
struct HeroDefData;

/// Chooses the co-op bot's target heroes, those whose recipes it holds most of, and reserves their materials in the
/// context so that merges and sales leave them alone.
class BotTargetHeroPlanner final {
public:
    BotTargetHeroPlanner(std::shared_ptr<const SummonHeroDecisionParameters> summonParams, int targetCount);

    /// Picks the targets and replaces the context's reservations with their recipes; a support bot keeps its own.
    void Refresh(BotContext& context);
    void PickTargets(const BotContext& context, const SpecData_HeroDef& heroes);
    void ReserveRecipe(BotContext& context, const HeroDefData* hero);
    /// The share of the recipe the ledger covers, 0..1.
    float ComputeProgress(const BotContext& context, const HeroDefData* hero);
    const std::vector<int>& PickedHeroes() const { return _pickedHeroes; }

private:
    void CountRecipe(const HeroDefData& hero);

    std::shared_ptr<const SummonHeroDecisionParameters> _summonParams;
    int _targetCount;
    std::vector<int> _pickedHeroes;
    std::map<int, int> _recipeCounts;
};

} // namespace Morvane::Template
