#pragma once

#include "game/battle/bots/config/GambleDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/tables/SpecRow.h"

#include <vector>

namespace Morvane::Template {

class SpecData_InGameGambleChance;
enum class ECoopGambleMode;
struct SpellData;

/// Plays the in-battle gambling menu: picks an affordable slot, pays, rolls, and on a win summons a spell of the
/// slot's grade with the price carried in the command.
class GambleDecision final : public BotDecisionBase {
public:
    GambleDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "Gamble"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    /// Positions in the gamble table of the rows the bot can pay, after the last build.
    const std::vector<size_t>& AffordableIndices() const { return _affordableIndices; }
    void BuildAffordableSlots(BotContext& context);
    /// A table position, or -1.
    int PickSlotIndex(BotContext& context, const SpecData_InGameGambleChance& table) const;

private:
    static ECoopGambleMode ResolveCoopMode(BotContext& context);
    int PickByCost(const SpecData_InGameGambleChance& table, bool cheapest) const;
    int PickByWeight(BotContext& context, const SpecData_InGameGambleChance& table) const;

    std::shared_ptr<GambleDecisionParameters> _params;
    std::vector<size_t> _affordableIndices;
    std::vector<SpecRow<SpellData>> _gradePoolCache;
};

} // namespace Morvane::Template
