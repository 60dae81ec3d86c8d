#pragma once

#include "game/battle/bots/config/MergeSpellDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/tables/SpecRow.h"

#include <vector>

namespace Morvane::Template {

struct SpellData;

/// Merges three copies of a spell into a random spell of the next grade, keeping copies reserved for hero recipes
/// when asked.
class MergeSpellDecision final : public BotDecisionBase {
public:
    static constexpr int MERGE_COST = 3;

    MergeSpellDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "MergeSpell"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    /// Rebuilt by every `CanExecute`, best candidate first.
    const std::vector<int>& Candidates() const { return _candidateCache; }

private:
    void BuildCandidates(BotContext& context);

    std::shared_ptr<MergeSpellDecisionParameters> _params;
    std::vector<int> _candidateCache;
    std::vector<SpecRow<SpellData>> _gradeSpellsCache;
};

} // namespace Morvane::Template
