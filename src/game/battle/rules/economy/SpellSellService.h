#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/economy/ISpellSellRewardPolicy.h"
#include "game/battle/rules/session/PlayerSlot.h"

#include <memory>

namespace Morvane::Template {

class SpecData_Spell;
class StatCalculator;
class UserInGameModel;

/// Sells one copy of a spell from the board: takes it from the local model at once, adds the sell bonus, a lucky
/// stone roll and the stone fractions owed by earlier sales, and pays through its reward policy.
class SpellSellService final {
public:
    SpellSellService(std::shared_ptr<SpecData_Spell> specSpell, Engine::Ref<UserInGameModel> userInGameModel,
        std::unique_ptr<ISpellSellRewardPolicy> rewardPolicy, Engine::Ref<StatCalculator> statCalculator);

    bool CanSell(int spellIndex) const;
    bool Sell(int spellIndex, PlayerNumber playerIndex);
    /// The local player's price with the bonus, as the board shows it before a sale.
    SpellSellPrice GetSellPrice(ESpellGrade grade) const;
    SpellSellPrice GetSellPriceWithBonus(ESpellGrade grade, PlayerNumber playerIndex) const;
    float StoneBonusCarry() const noexcept { return _stoneBonusCarry; }

private:
    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<UserInGameModel> _userInGameModel;
    std::unique_ptr<ISpellSellRewardPolicy> _rewardPolicy;
    Engine::Ref<StatCalculator> _statCalculator;
    float _stoneBonusCarry = 0.0f;
};

} // namespace Morvane::Template
