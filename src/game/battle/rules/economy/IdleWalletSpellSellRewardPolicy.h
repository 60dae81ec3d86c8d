#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/economy/ISpellSellRewardPolicy.h"
#include "game/battle/rules/economy/IdleSummonCostFormula.h"

#include <memory>

namespace Morvane::Template {

class IIdleWallet;
class SpecData_IdleSpellSellPrice;
class UserIdleSeasonModel;

/// The idle mode's sale: the coin price is the current normal summon price divided by the grade's divisor, the gem
/// price the grade's fixed amount; the simulation only removes the copy and the idle wallet is credited here.
class IdleWalletSpellSellRewardPolicy final : public ISpellSellRewardPolicy {
public:
    static constexpr const char* GRANT_REASON = "IdleSpellSell";

    IdleWalletSpellSellRewardPolicy(std::shared_ptr<SpecData_IdleSpellSellPrice> specSellPrice,
        const IdleInGameInfoData& settings, Engine::Ref<IIdleWallet> wallet,
        Engine::Ref<UserIdleSeasonModel> seasonModel);

    /// Throws when the grade has no idle sell row.
    SpellSellPrice GetPriceWithBonus(ESpellGrade grade, float bonusRate) const override;
    /// Throws std::logic_error for another player's slot.
    void Grant(int spellIndex, PlayerNumber playerIndex, int64_t coin, int64_t magicStone) override;

private:
    std::shared_ptr<SpecData_IdleSpellSellPrice> _specSellPrice;
    IdleSummonCostFormula _costFormula;
    Engine::Ref<IIdleWallet> _wallet;
    Engine::Ref<UserIdleSeasonModel> _seasonModel;
};

} // namespace Morvane::Template
