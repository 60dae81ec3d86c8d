#pragma once

#include "game/battle/bots/config/SummonHeroDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/battle/bots/decisions/BotPlacementStrategy.h"

#include <map>
#include <vector>

namespace Morvane::Template {

class SpecData_HeroDef;
struct HeroDefData;

/// Fields a hero as soon as the bot holds a complete recipe of one it prefers, choosing among them by weight. An
/// attack bot does so more often; a support bot fields only its support heroes, up to a cap, uniformly.
class SummonHeroDecision final : public BotDecisionBase {
public:
    SummonHeroDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "SummonHero"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    float GetEffectiveCooldown(const BotContext& context) const;
    /// In preference order; a hero listed twice is a candidate twice.
    const std::vector<int>& Candidates() const { return _summonableCandidates; }
    void BuildSummonableCandidates(BotContext& context);
    /// A hero index, or -1.
    int PickHeroByPreference(BotContext& context) const;
    /// Takes `materials` (spell index to copies) off the bot's inventory, sends the summon of `heroIndex` with them
    /// and grants the magic stone a hero summon brings; the caller has checked that the bot holds them.
    static void SubmitSummon(
        BotContext& context, int heroIndex, const HeroDefData& hero, const std::map<int, int>& materials);

private:
    static bool HasAvailableCellInBotArea(const BotContext& context);
    void BuildSupportCandidates(BotContext& context, const SpecData_HeroDef& heroes);
    static int CountSupportHeroesOnBoard(const BotContext& context, const SpecData_HeroDef& heroes);
    int GetHeroWeight(int heroIndex) const;
    void BuildMaterialCache(const std::vector<int>& recipe);
    bool HasAllMaterials(const BotContext& context) const;
    bool CanField(const BotContext& context, const SpecData_HeroDef& heroes, int heroIndex);

    std::shared_ptr<SummonHeroDecisionParameters> _params;
    /// Spell index to copies needed, in spell order.
    std::map<int, int> _materialCache;
    std::vector<int> _summonableCandidates;
    BotPlacementStrategy _placement;
};

} // namespace Morvane::Template
