#pragma once

#include "game/battle/bots/config/UpgradeStatDecisionParameters.h"
#include "game/battle/bots/decisions/BotDecisionBase.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <array>
#include <optional>

namespace Morvane::Template {

/// Buys a level of one element's spell stats: a set element, or any affordable one with equal chance.
class UpgradeStatDecision final : public BotDecisionBase {
public:
    UpgradeStatDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority);

    std::string Name() const override { return "UpgradeStat"; }
    bool CanExecute(BotContext& context) override;
    void Execute(BotContext& context) override;

    /// The element to raise, none when it (or, in `All` mode, every element) is out of reach. Throws
    /// `std::out_of_range` for a mode outside the enumeration.
    std::optional<EInGameUpgradeType> PickTargetType(BotContext& context) const;

private:
    static constexpr std::array<EInGameUpgradeType, 3> ElementTypes { EInGameUpgradeType::UpgradeFire,
        EInGameUpgradeType::UpgradeWater, EInGameUpgradeType::UpgradeLightning };

    std::shared_ptr<UpgradeStatDecisionParameters> _params;
};

} // namespace Morvane::Template
